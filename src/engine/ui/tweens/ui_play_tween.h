// Plays a group of component tweens together, on a click or when told to.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UITweener;

class UIPlayTween : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIPlayTween>& schema);

  // Activates the target if need be.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }

  Ref<GameObject> tweenTarget;  // This object when unset.
  int tweenGroup = 0;
  bool includeChildren = false;
  bool playOnClick = false;
  bool resetOnPlay = true;
  // When the last of the tweens has ended.
  EventDelegateList onFinished;

 private:
  void OnClick() override;
  void OnTweenFinished();

  std::vector<Ref<UITweener>> playing;
};

}  // namespace quenzo
