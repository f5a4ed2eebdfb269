#include "game/match/enemies/creature_head_sphere.h"

#include "engine/physics/collider.h"

namespace quenzo {

// The head sphere rides on the model's head, keeping the place on it where it sits at rest.
void CreatureHeadSphere::Bind(const Ref<Transform>& model, const Ref<SphereCollider>& collider) {
  sphere = collider;
  headPart = sphere ? model->FindDescendant("head") : nullptr;
  if (!headPart) return;
  const Ref<Transform> held = sphere->transform();
  restPosition = headPart->InverseTransformPoint(held->position());
  restRotation = Quaternion::Inverse(headPart->rotation()) * held->rotation();
}

void CreatureHeadSphere::Follow() {
  if (!headPart || !sphere) return;
  const Ref<Transform> held = sphere->transform();
  held->set_position(headPart->TransformPoint(restPosition));
  held->set_rotation(headPart->rotation() * restRotation);
}

}  // namespace quenzo
