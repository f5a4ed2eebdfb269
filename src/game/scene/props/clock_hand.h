#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns its object like a hand of a wall clock on the device's local time. Passing twelve (the minute hand every
// hour, the hour hand at midnight) shows the chime for ten seconds.
class ClockHand : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClockHand>& schema);

  static constexpr float kChimeSeconds = 10;

  // 0 a minute hand, 1 an hour hand; any other value counts the minutes of the day without folding at noon.
  int handKind = 0;
  Ref<GameObject> chime;

  // The turn about the up axis, in degrees, for a time of day.
  static float AngleFor(int handKind, int hour, int minute);
  // The value the hand follows: the minute, or the minute of the day.
  static int ValueFor(int handKind, int hour, int minute);

 private:
  void Start() override;
  void Update() override;

  Ref<Transform> cachedTransform;
  int lastValue = -1000;
  float chimeLeft = 0;  // Seconds.
};

}  // namespace quenzo
