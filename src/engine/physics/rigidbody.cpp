/*
 * Collects pushes on a rigidbody between fixed steps and ties its simulated `Body` to the time it
 * is enabled. The `Add` methods turn each push into a change of velocity or spin and sum it;
 * `Body::BeforeStep` takes the sums and clears them.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/collider.h"
#include "engine/physics/simulation/body.h"

namespace quenzo {

QUENZO_REGISTER(Rigidbody);

void Rigidbody::Describe(Schema<Rigidbody>& schema) {
  schema.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("friction", &Rigidbody::friction)
      .Field("bounciness", &Rigidbody::bounciness)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  pendingVelocity_ += ToVelocityChange(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  // Turned into world space now, so rotating the object before the step does not redirect the
  // push.
  AddForce(transform()->TransformDirection(localForce), mode);
}

// Every body is taken to resist turning as much as it resists moving.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  pendingSpin_ += ToVelocityChange(torque, mode);
}

Vector3 Rigidbody::ToVelocityChange(Vector3 force, ForceMode mode) const {
  if (isKinematic) return Vector3::zero;
  const bool lasting = mode == ForceMode::Force || mode == ForceMode::Acceleration;
  const bool byMass = (mode == ForceMode::Force || mode == ForceMode::Impulse) && mass > 0;
  // With mass 2 and a step of 0.02, a force of 10 adds 0.1 as `Force`, 5 as `Impulse`, 0.2 as
  // `Acceleration` and 10 as `VelocityChange`. A mass of 0 or less counts as 1 here.
  return force * (lasting ? Time::fixedDeltaTime() : 1) / (byMass ? mass : 1);
}

void Rigidbody::OnEnable() {
  body_ = std::make_shared<physics::Body>(this);
  // Colliders that were here first have a new owner.
  for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) {
    collider->ShapeChanged();
  }
}

void Rigidbody::OnDisable() {
  body_.reset();
  // Enabling it again starts from rest.
  velocity = angularVelocity = pendingVelocity_ = pendingSpin_ = Vector3::zero;
}

}  // namespace quenzo
