/*
 * Starts a clip and, unless it is to play directly, sets its time by hand from the real clock each
 * frame. A missing clip is logged, and neither then nor with direct play is `onFinished` called.
 */
#include "game/scene/animation/legacy_animation_player.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"

namespace quenzo {

QUENZO_REGISTER(LegacyAnimationPlayer);

void LegacyAnimationPlayer::Play(Ref<Animation> animation, std::string clipName, bool playDirectly,
                                 std::function<void()> onFinished) {
  if (!animation->Play(clipName)) {
    Log::Error("{} has no clip {}", animation->Path(), clipName);
  } else if (!playDirectly) {
    StartCoroutine(PlayRoutine(std::move(animation), std::move(clipName), std::move(onFinished)));
  }
}

Routine LegacyAnimationPlayer::PlayRoutine(Ref<Animation> animation, std::string clipName,
                                           std::function<void()> onFinished) {
  const Ref<AnimationState> state = animation->GetState(clipName);
  // A state left at Default takes the wrap mode of its clip.
  const bool loops = (state->wrapMode == WrapMode::Default ? state->clip->wrapMode : state->wrapMode) == WrapMode::Loop;
  float startTime = Time::realtimeSinceStartup();
  for (bool running = true; running;) {
    // The object may be destroyed during a wait; the routine then ends without calling
    // `onFinished`.
    if (!animation) co_return;
    state->time = Time::realtimeSinceStartup() - startTime;
    animation->Sample();
    // The test follows the sampling, so the pose at the clip's end is shown before it stops or
    // starts over.
    if (state->time >= state->length()) {
      running = loops;
      startTime = Time::realtimeSinceStartup();
    }
    co_await WaitForEndOfFrame();
  }
  co_await NextFrame();
  if (onFinished) onFinished();
}

}  // namespace quenzo
