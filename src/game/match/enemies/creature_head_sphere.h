#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class SphereCollider;

// A creature's head sphere, a plain value in it: the sphere rides on the model's head, which the clips move, keeping
// the place on it where it sits at rest, so that hits find the head that is drawn.
class CreatureHeadSphere {
 public:
  void Bind(const Ref<Transform>& model, const Ref<SphereCollider>& collider);
  // After the frame's clips.
  void Follow();

 private:
  Ref<SphereCollider> sphere;
  Ref<Transform> headPart;
  Vector3 restPosition;
  Quaternion restRotation = Quaternion::identity;
};

}  // namespace quenzo
