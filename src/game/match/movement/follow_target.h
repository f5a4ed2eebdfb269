#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A camera that follows an object.
class FollowTarget : public MonoBehaviour {
 public:
  static inline Ref<FollowTarget> instance;
  void SetTarget(Ref<Transform> target);
};

}  // namespace quenzo
