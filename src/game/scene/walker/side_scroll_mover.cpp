/*
 * Turns the output of two touch sticks into one CharacterController move a frame. Steering is
 * worked out afresh each time, while `velocity` carries a jump or a fall from frame to frame until
 * the body lands.
 */
#include "game/scene/walker/side_scroll_mover.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/scene/walker/touch_stick.h"

namespace quenzo {

QUENZO_REGISTER(SideScrollMover);

void SideScrollMover::Describe(Schema<SideScrollMover>& schema) {
  schema.Required("moveStick", &SideScrollMover::moveStick)
      .Required("jumpStick", &SideScrollMover::jumpStick)
      .Field("forwardSpeed", &SideScrollMover::forwardSpeed)
      .Field("backwardSpeed", &SideScrollMover::backwardSpeed)
      .Field("jumpSpeed", &SideScrollMover::jumpSpeed)
      .Field("airFactor", &SideScrollMover::airFactor)
      .Method("StopControls", &SideScrollMover::StopControls);
}

void SideScrollMover::Start() {
  ownTransform = transform();
  body = GetComponent<CharacterController>();
  if (const Ref<GameObject> spawn = GameObject::Find(kSpawnPointName)) {
    ownTransform->set_position(spawn->transform()->position());
  }
}

void SideScrollMover::Update() {
  const float steering = moveStick->output.x;
  Vector3 movement = Vector3::right * (steering > 0 ? forwardSpeed : backwardSpeed) * steering;
  if (body->isGrounded()) {
    // Only a lifted finger seen on the ground rearms the jump, so holding the stick does not
    // bounce.
    if (!jumpStick->IsFingerDown()) canJump = true;
    if (canJump && jumpStick->IsFingerDown()) {
      canJump = false;
      // The run-up is carried into the air, where the reduced steering is added to it.
      velocity = body->velocity();
      velocity.y = jumpSpeed;
    }
  } else {
    velocity.y += Physics::gravity.y * Time::deltaTime();
    movement.x *= airFactor;
  }
  // Gravity also acts here as a constant speed, which presses a standing body down so that it
  // stays grounded.
  body->Move((movement + velocity + Physics::gravity) * Time::deltaTime());
  if (body->isGrounded()) velocity = Vector3::zero;
}

void SideScrollMover::StopControls() {
  moveStick->Disable();
  jumpStick->Disable();
  set_enabled(false);
}

}  // namespace quenzo
