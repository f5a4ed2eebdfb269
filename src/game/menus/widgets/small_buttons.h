// Small components of buttons: one that can be pressed once until its owner arms it again, and one that plays its
// object's music while it is enabled.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIHitArea;
class UITweener;

class OnceButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<OnceButton>& schema);

  // Armed or spent: the looks, the taps and the tween of the state follow.
  void SetState(bool on);
  void Click();

  Event<Ref<OnceButton>> Clicked;

 private:
  void OnClick() override { Click(); }
  Ref<UIHitArea> Area() const;

  Ref<GameObject> armedLook;
  Ref<GameObject> spentLook;
  Ref<UITweener> armedTween;
  Ref<UITweener> spentTween;
  bool muteClick = false;
  bool clickable = true;
};

// Plays its object's audio source with the music, in step with it, while enabled.
class MusicSourceTrigger : public ScriptBehaviour {
 public:
  static void Describe(Schema<MusicSourceTrigger>& schema);

 private:
  void OnEnable() override { Play(); }
  void Start() override { Play(); }
  void OnDisable() override;
  void Play();
};

}  // namespace quenzo
