// Gathers the clip events that playback passes during a frame, to raise them once the pose is set. Private to this
// module.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace quenzo::animation {

class PassedEvents {
 public:
  // The times are not wrapped, and may run backwards. An event at `from` itself counts only at the start of playback.
  void Collect(const AnimationClip& clip, WrapMode mode, float from, float to, bool justStarted);

  void Raise(const Ref<GameObject>& object) const;

 private:
  std::vector<AnimationEvent> events_;
};

// The complaints of content's check about the events of these clips that no component of `object` describes a method
// for: raised, they would reach nothing.
std::vector<std::string> UnheardEvents(const GameObject& object, const std::vector<Ref<AnimationClip>>& clips);

}  // namespace quenzo::animation
