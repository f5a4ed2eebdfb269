// An upright capsule that is moved by hand: it slides along walls, climbs steps and ramps, and passes through
// nothing, however long the move. It feels no gravity or forces of its own, and ignores colliders below itself
// in the hierarchy.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace quenzo {

// Where a move was stopped.
enum CollisionFlags : int { kCollidedNowhere = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
 public:
  static void Describe(Schema<CharacterController>& schema);
  physics::Shape WorldShape() const override;

  // Moves the transform as far as it can go, then raises OnControllerColliderHit for everything it met, the
  // ground included. Does nothing while disabled.
  CollisionFlags Move(Vector3 motion);

  // These describe the last move.
  bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  Vector3 velocity() const { return velocity_; }

  float radius() const { return radius_; }
  void set_radius(float radius);

  // From tip to tip.
  float height() const { return height_; }
  void set_height(float height);

  float slopeLimit = 45;    // Degrees. Anything steeper is a wall, and is slid down.
  float stepOffset = 0.4f;  // The highest step it walks up.
  float skinWidth = 0.02f;  // The gap it keeps from every surface.

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  CollisionFlags collisionFlags_ = kCollidedNowhere;
  Vector3 velocity_;
  float groundRise_ = 0;  // How far above its lowest point it touched the ground: more than 0 on an edge.
};

}  // namespace quenzo
