#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps a camera behind its target.
class FollowCamera : public MonoBehaviour {
 public:
  Ref<Transform> target;
};

}  // namespace quenzo
