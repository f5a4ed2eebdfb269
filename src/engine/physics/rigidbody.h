// Hands an object to the simulation: it falls, bounces and is pushed. Its shape is every collider on it and
// below it. Moving its transform teleports it.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

namespace physics {
class Body;
}

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Bits of `Rigidbody::constraints`, along and about the world's axes.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

class Rigidbody : public Behaviour {
 public:
  static void Describe(Schema<Rigidbody>& schema);

  // Forces act during the next fixed step. A kinematic body ignores them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  Vector3 velocity;
  Vector3 angularVelocity;  // Radians a second.
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  float friction = 0.6f;
  float bounciness = 0;  // 0 to 1.
  bool useGravity = true;
  // A kinematic body goes only where its transform is put, but still sets off triggers.
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;
  // The colliders of this object and those under it neither stop nor turn the body, as a thing thrown passes its
  // thrower. Set it before the body moves: a pair that has met once keeps meeting.
  Ref<Transform> passesThrough;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics::Body;

  Vector3 ToVelocityChange(Vector3 force, ForceMode mode) const;

  Vector3 pendingVelocity_;
  Vector3 pendingSpin_;
  std::shared_ptr<physics::Body> body_;
};

}  // namespace quenzo
