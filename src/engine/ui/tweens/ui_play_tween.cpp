/*
 * Starts the tweens of one group and reports when the last of them has ended. Play gathers them
 * and adds itself to the finish list of each; OnTweenFinished strikes off the tween that
 * UITweener::current names.
 */
#include "engine/ui/tweens/ui_play_tween.h"

#include "engine/ui/tweens/ui_tweener.h"

namespace quenzo {

QUENZO_REGISTER(UIPlayTween);

void UIPlayTween::Describe(Schema<UIPlayTween>& schema) {
  schema.Field("tweenTarget", &UIPlayTween::tweenTarget)
      .Field("tweenGroup", &UIPlayTween::tweenGroup)
      .Field("includeChildren", &UIPlayTween::includeChildren)
      .Field("playOnClick", &UIPlayTween::playOnClick)
      .Field("resetOnPlay", &UIPlayTween::resetOnPlay)
      .Field("onFinished", &UIPlayTween::onFinished)
      .Method("PlayForward", &UIPlayTween::PlayForward)
      .Method("PlayReverse", &UIPlayTween::PlayReverse);
}

void UIPlayTween::Play(bool forward) {
  const Ref<GameObject> target = tweenTarget ? tweenTarget : gameObject();
  target->SetActive(true);
  playing = includeChildren ? target->GetComponentsInChildren<UITweener>() : target->GetComponents<UITweener>();
  std::erase_if(playing, [this](const Ref<UITweener>& tween) { return tween->tweenGroup != tweenGroup; });
  for (const Ref<UITweener>& tween : playing) {
    tween->onFinished.Add(this, &UIPlayTween::OnTweenFinished);
    tween->Play(forward);
    // Comes after Play, since the direction set there decides which end is the beginning.
    if (resetOnPlay) tween->ResetToBeginning();
  }
}

void UIPlayTween::OnClick() {
  if (playOnClick && enabled()) PlayForward();
}

void UIPlayTween::OnTweenFinished() {
  // A tween that is not in the list removes nothing, so it cannot set off the finish list again.
  if (std::erase(playing, UITweener::current) > 0 && playing.empty()) onFinished.Execute();
}

}  // namespace quenzo
