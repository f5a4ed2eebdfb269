#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class AnimationClip;

// Adds events to clips at run time.
class ClipEvents {
 public:
  // Clips are shared, so an event that another object has added already is not added again.
  static void AddOnce(const Ref<AnimationClip>& clip, float time, const std::string& method, const std::string& text);
};

}  // namespace quenzo
