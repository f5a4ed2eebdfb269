#pragma once

#include <string>

#include "engine/base/enum_names.h"
#include "engine/input/key_code.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Animation;

namespace scene {

// The way a walker is moving; it picks the clip.
QUENZO_ENUM(Gait, Standing = 0, Walking = 1, Trotting = 2, Running = 3, Jumping = 4);

// Walks a character with its CharacterController from the movement axes and the jump key, as seen from the main
// camera: its pace eases towards walking, trotting after a while, or running while a shift key is held; it turns
// towards its heading, jumps on a press a little before landing, and steers a little in the air. Its clips follow
// its speed. It tells the object's other components "OnJumpStart", "OnJumpApex" and "OnLanded".
// Not the push that blasts give a player: that is ImpactMover.
class CharacterMover : public ScriptBehaviour {
 public:
  static void Describe(Schema<CharacterMover>& schema);

  static constexpr KeyCode kJumpKey = KeyCode::Space;

  float GetSpeed() const { return pace; }
  bool IsJumping() const { return inJump; }
  bool IsGrounded() const { return (contactFlags & kCollidedBelow) != 0; }
  Vector3 GetDirection() const { return heading; }
  bool IsMovingBackwards() const { return backing; }
  // Seconds since it last began or stopped moving on the ground.
  float GetLookLockTimer() const { return lookLockTimer; }
  bool HasJumpReachedApex() const { return pastApex; }
  bool IsMoving() const;
  // Also for a short while after it left the ground.
  bool IsGroundedWithTimeout() const;
  // The take-off speed, in units a second, that reaches `height`.
  float JumpSpeedFor(float height) const;

  void OnJumpStart();

  Gait get_Gait() const { return gait; }
  bool controllable = true;

 private:
  void Awake() override;
  void Update() override;

  void Steer();
  void Fall();
  void Jump();
  void Animate();
  void Face(Vector3 movement);
  void SetClipSpeed(const std::string& clip, float cap);

  std::string idleClip;
  std::string walkClip;
  std::string runClip;
  std::string jumpPoseClip;
  float walkAnimSpeedCap = 0.75f;
  float trotAnimSpeedCap = 1;
  float runAnimSpeedCap = 1;
  float jumpAnimSpeed = 1.15f;
  float landAnimSpeed = 1;    // Played backwards once past the top.
  Ref<Animation> clipPlayer;  // None when a clip is missing.

  Gait gait = Gait::Standing;
  // Units a second.
  float walkPace = 2;
  float trotPace = 4;
  float runPace = 6;
  float airSteerAcceleration = 3;
  float jumpApexHeight = 0.5f;
  float fallAcceleration = 20;
  float paceSmoothing = 10;  // a second
  float turnRate = 500;      // degrees a second
  float trotDelay = 3;       // seconds of walking
  bool jumpEnabled = true;
  float jumpCooldown = 0.05f;
  float jumpBufferTime = 0.15f;
  float groundedGrace = 0.25f;

  float lookLockTimer = 0;
  Vector3 heading;
  float climbSpeed = 0;
  float pace = 0;
  CollisionFlags contactFlags = kCollidedNowhere;
  bool inJump = false;
  bool pastApex = false;
  bool backing = false;   // The vertical axis points back.
  bool steering = false;  // Either axis is pushed.
  float walkStartTime = 0;
  float lastJumpPressTime = -10;
  float lastJumpStartTime = -1;
  float jumpStartY = 0;
  Vector3 airDrift;
  float groundedAt = 0;
};

}  // namespace scene
}  // namespace quenzo
