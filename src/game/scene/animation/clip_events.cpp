/*
 * Puts events into animation clips while skipping duplicates. An event counts as present when its
 * method, its text and its time all match.
 */
#include "game/scene/animation/clip_events.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"

namespace quenzo {
namespace {

// Times are floats, so 0.5 and 0.5004 count as the same moment.
constexpr float kSameTime = 0.001f;

}  // namespace

void ClipEvents::AddOnce(const Ref<AnimationClip>& clip, float time, const std::string& method,
                         const std::string& text) {
  const bool isPresent = std::ranges::any_of(clip->events(), [&](const AnimationEvent& event) {
    return event.functionName == method && event.stringParameter == text && Mathf::Abs(event.time - time) < kSameTime;
  });
  if (!isPresent) clip->AddEvent({.time = time, .functionName = method, .stringParameter = text});
}

}  // namespace quenzo
