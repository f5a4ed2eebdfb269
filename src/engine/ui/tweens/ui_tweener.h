// The base of tweens that are components: set up in content, they play while enabled and disable themselves at
// their end. One that is enabled in content plays as soon as its object first shows.
#pragma once

#include <optional>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

QUENZO_ENUM(UITweenStyle, Once, Loop, PingPong);

class UITweener : public ScriptBehaviour {
 public:
  using Style = UITweenStyle;

  static void Describe(Schema<UITweener>& schema);

  // The tween whose finish list is running.
  static inline Ref<UITweener> current;

  // These go on from where the tween stands; to play it again, call ResetToBeginning too, or Restart.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle() { Play(progress == 0 || !playsForward); }
  // Shows the end that the present direction starts from.
  void ResetToBeginning();
  void Restart();

  // Progress from 0 to 1, before easing.
  float tweenFactor() const { return progress; }
  void set_tweenFactor(float factor) { progress = Mathf::Clamp01(factor); }
  // Shows the state at that progress, without moving the tween.
  void Sample(float factor);

  EaseType ease = EaseType::Linear;
  // Applied after the ease, when set.
  std::optional<AnimationCurve> animationCurve;
  Style style = Style::Once;
  float duration = 1;
  float delay = 0;
  bool ignoreTimeScale = true;
  // It starts over each time its object is shown: for a window's entrance.
  bool replayOnShow = false;
  int tweenGroup = 0;
  EventDelegateList onFinished;

 protected:
  // Shows eased progress, which may lie outside 0..1.
  virtual void Apply(float factor) = 0;
  // Turns this into a fresh one-time tween; without a duration it ends here and now.
  void BeginOnce(float seconds);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Finish();

  float progress = 0;
  bool playsForward = true;
  float waited = 0;
  bool finished = false;
};

}  // namespace quenzo
