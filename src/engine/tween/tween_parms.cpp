/*
 * Fills in a tween's description: each setter replaces what was set before and returns the same
 * object, so calls chain and a second callback of one kind displaces the first.
 */
#include "engine/tween/tween_parms.h"

namespace quenzo {

TweenParms& TweenParms::Ease(EaseType value) {
  ease = value;
  return *this;
}

TweenParms& TweenParms::Delay(float seconds) {
  delay = seconds;
  return *this;
}

// `count` includes the first run. Leaving out `type` sets Restart again, even after an earlier
// Yoyo.
TweenParms& TweenParms::Loops(int count, LoopType type) {
  loops = count;
  loopType = type;
  return *this;
}

TweenParms& TweenParms::UpdateType(TweenUpdateType value) {
  updateType = value;
  return *this;
}

TweenParms& TweenParms::OnStart(std::function<void()> callback) {
  onStart = std::move(callback);
  return *this;
}

TweenParms& TweenParms::OnUpdate(std::function<void()> callback) {
  onUpdate = std::move(callback);
  return *this;
}

TweenParms& TweenParms::OnStepComplete(std::function<void()> callback) {
  onStepComplete = std::move(callback);
  return *this;
}

TweenParms& TweenParms::OnComplete(std::function<void()> callback) {
  onComplete = std::move(callback);
  return *this;
}

}  // namespace quenzo
