#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioSource;
class ParticleSystem;
class UILabel;

// The last seconds of a networked match: the time grows and throbs red in the first half of each second, a tick plays,
// and a big digit of the seconds left stands over the screen.
class LastSecondsCountdown : public ScriptBehaviour {
 public:
  static void Describe(Schema<LastSecondsCountdown>& schema);

  // The frame of the digit sheet for `secondsLeft`: nine frames, 1 to 9 (and 10 a little past the last).
  static float DigitFrame(float secondsLeft) { return (secondsLeft - 1) / 9; }
  // True in the first half of each second.
  static bool IsPulse(float secondsLeft);
  // The size the label grows towards while it throbs.
  static float PulseScale(float secondsLeft, float threshold);

  Ref<UILabel> label;
  Ref<AudioSource> sound;
  Ref<ParticleSystem> digits;
  Vector3 baseScale{1, 1, 1};
  bool pulse = false;
  float threshold = 11;  // Seconds.

 private:
  void Awake() override;
  void Update() override;
  float SecondsLeft() const;
  bool IsRunning() const;
  void Hide();
};

}  // namespace quenzo
