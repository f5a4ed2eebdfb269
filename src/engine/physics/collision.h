// What queries and contact callbacks report.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quenzo {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;  // Of the rigid body when there is one, else of the collider.
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // Points away from the other collider.
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// The other party of a contact between solid colliders, one of which belongs to a moving rigid body.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;          // Of the rigid body when there is one, else of the collider.
  Ref<Transform> transform;            // Likewise.
  Vector3 relativeVelocity;            // The other's velocity less ours, before the impact.
  std::vector<ContactPoint> contacts;  // Empty only when the contact ends.
};

// Something that a character controller ran into, or stood on, during a move.
struct ControllerColliderHit {
  Ref<CharacterController> controller;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;  // Of the collider.
  Ref<Transform> transform;    // Of the collider.
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0;
};

}  // namespace quenzo
