/*
 * Watches for the frame in which the clip goes from stopped to playing, hides the part then and
 * schedules ShowAgain after delay. While the clip keeps playing, triggered prevents a second
 * hiding.
 */
#include "game/items/widgets/animation_triggered_hide.h"

#include "engine/animation/animation.h"

namespace quenzo {

QUENZO_REGISTER(AnimationTriggeredHide);

void AnimationTriggeredHide::Describe(Schema<AnimationTriggeredHide>& schema) {
  schema.Required("clipName", &AnimationTriggeredHide::clipName)
      .Field("delay", &AnimationTriggeredHide::delay)
      .Required("hiddenPart", &AnimationTriggeredHide::hiddenPart);
}

void AnimationTriggeredHide::Update() {
  const bool playing = GetComponent<Animation>()->IsPlaying(clipName);
  if (playing && !triggered) {
    hiddenPart->SetActive(false);
    Invoke(&AnimationTriggeredHide::ShowAgain, delay);
  }
  triggered = playing;
}

}  // namespace quenzo
