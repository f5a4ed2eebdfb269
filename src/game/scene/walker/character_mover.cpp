/*
 * Turns input into motion once a frame, in a fixed order. Steer sets the heading and pace, Fall
 * and Jump set the climb speed, and one Move call applies them together with the drift gathered in
 * the air. Steer, Fall and Jump rely on the contact flags from the previous frame's Move; the
 * animation, facing and landing steps use the fresh ones. Jumps are announced by messages, and the
 * handler for the take-off keeps the jump state that the other steps read.
 */
#include "game/scene/walker/character_mover.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace quenzo::scene {
namespace {

constexpr float kBackingAxis = -0.2f;
constexpr float kSteeringAxis = 0.1f;
constexpr float kMovingAxes = 0.5f;
constexpr float kIdleSpeedSquared = 0.1f;
constexpr float kAirFacingSquared = 0.001f;

bool ShiftHeld() {
  return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace
}  // namespace quenzo::scene

namespace quenzo {

QUENZO_REGISTER(scene::CharacterMover);

namespace scene {

void CharacterMover::Describe(Schema<CharacterMover>& schema) {
  schema.Field("idleClip", &CharacterMover::idleClip)
      .Field("walkClip", &CharacterMover::walkClip)
      .Field("runClip", &CharacterMover::runClip)
      .Field("jumpPoseClip", &CharacterMover::jumpPoseClip)
      .Field("walkAnimSpeedCap", &CharacterMover::walkAnimSpeedCap)
      .Field("trotAnimSpeedCap", &CharacterMover::trotAnimSpeedCap)
      .Field("runAnimSpeedCap", &CharacterMover::runAnimSpeedCap)
      .Field("jumpAnimSpeed", &CharacterMover::jumpAnimSpeed)
      .Field("landAnimSpeed", &CharacterMover::landAnimSpeed)
      .Field("walkPace", &CharacterMover::walkPace)
      .Field("trotPace", &CharacterMover::trotPace)
      .Field("runPace", &CharacterMover::runPace)
      .Field("airSteerAcceleration", &CharacterMover::airSteerAcceleration)
      .Field("jumpApexHeight", &CharacterMover::jumpApexHeight)
      .Field("fallAcceleration", &CharacterMover::fallAcceleration)
      .Field("paceSmoothing", &CharacterMover::paceSmoothing)
      .Field("turnRate", &CharacterMover::turnRate)
      .Field("trotDelay", &CharacterMover::trotDelay)
      .Field("jumpEnabled", &CharacterMover::jumpEnabled)
      .Field("jumpCooldown", &CharacterMover::jumpCooldown)
      .Field("jumpBufferTime", &CharacterMover::jumpBufferTime)
      .Field("groundedGrace", &CharacterMover::groundedGrace)
      .Field("controllable", &CharacterMover::controllable)
      .Method("OnJumpStart", &CharacterMover::OnJumpStart);
}

bool CharacterMover::IsMoving() const {
  // Adds both axes, so 0.3 on each counts as moving while 0.4 on one alone does not.
  return std::abs(Input::GetAxisRaw(Input::kVerticalAxis)) + std::abs(Input::GetAxisRaw(Input::kHorizontalAxis)) >
         kMovingAxes;
}

bool CharacterMover::IsGroundedWithTimeout() const {
  // With the default grace of 0.25, a character last on the ground at 5.0 still counts as grounded
  // until 5.25.
  return groundedAt + groundedGrace > Time::time();
}

float CharacterMover::JumpSpeedFor(float height) const {
  // From v squared = 2gh: the default height of 0.5 under a fall of 20 gives the root of 20, about
  // 4.47. The product must not be negative.
  return std::sqrt(2 * height * fallAcceleration);
}

void CharacterMover::Awake() {
  // Gives Face a direction to look in before there has been any input.
  heading = transform()->forward();
  clipPlayer = GetComponent<Animation>();
  if (!clipPlayer) {
    Log::Warning("{} walks without an Animation", name());
    return;
  }
  // The first missing clip drops the player and so skips the later checks. Update then moves the
  // character without animating it.
  const auto require = [&](const std::string& clip, const char* what) {
    if (clipPlayer && !clipPlayer->GetClip(clip)) {
      Log::Warning("{} has no {} clip, so it is not animated", name(), what);
      clipPlayer = nullptr;
    }
  };
  require(idleClip, "idle");
  require(walkClip, "walk");
  require(runClip, "run");
  if (jumpEnabled) require(jumpPoseClip, "jump");
}

void CharacterMover::Update() {
  // Must come before the axes are read, so that Steer sees no push.
  if (!controllable) Input::ResetInputAxes();
  if (Input::GetKeyDown(kJumpKey)) lastJumpPressTime = Time::time();
  Steer();
  Fall();
  Jump();

  const Vector3 movement = (heading * pace + Vector3{0, climbSpeed, 0} + airDrift) * Time::deltaTime();
  contactFlags = GetComponent<CharacterController>()->Move(movement);
  if (clipPlayer) Animate();
  Face(movement);
  if (IsGrounded()) {
    groundedAt = Time::time();
    airDrift = Vector3::zero;
    // Walking off a ledge also ends in contact, but only a jump is announced as landed.
    if (inJump) {
      inJump = false;
      gameObject()->SendMessage("OnLanded");
    }
  }
}

void CharacterMover::Steer() {
  const Ref<Camera> camera = Camera::main();
  Vector3 forward = camera ? camera->transform()->forward() : transform()->forward();
  // Flattened and brought back to unit length, so a camera looking steeply down does not slow the
  // walk.
  forward.y = 0;
  forward = forward.normalized();
  // A quarter turn on the ground plane: forward (0, 0, 1) gives right (1, 0, 0).
  const Vector3 right{forward.z, 0, -forward.x};

  const float vertical = Input::GetAxisRaw(Input::kVerticalAxis);
  const float horizontal = Input::GetAxisRaw(Input::kHorizontalAxis);
  backing = vertical < kBackingAxis;
  const bool wasSteering = steering;
  steering = std::abs(horizontal) > kSteeringAxis || std::abs(vertical) > kSteeringAxis;
  const Vector3 want = right * horizontal + forward * vertical;
  const float delta = Time::deltaTime();

  if (!IsGrounded()) {
    if (inJump) lookLockTimer = 0;
    // Heading and pace stay as they were at take-off; steering in the air only adds to a separate
    // drift, which is dropped on landing.
    if (steering) airDrift += want.normalized() * delta * airSteerAcceleration;
    return;
  }
  lookLockTimer = steering != wasSteering ? 0 : lookLockTimer + delta;
  if (want != Vector3::zero) {
    // Near standstill, below 1.8 at the default pace, it snaps to the new direction. Faster, it
    // turns at a limited rate: 500 degrees a second over a 0.02 second frame is 10 degrees.
    if (pace < walkPace * 0.9f) {
      heading = want.normalized();
    } else {
      heading = Vector3::RotateTowards(heading, want, turnRate * Mathf::Deg2Rad * delta, 1000).normalized();
    }
  }
  // Both axes fully pushed have a length of about 1.41; the cap keeps diagonals from being faster.
  float target = Mathf::Min(want.magnitude(), 1);
  if (ShiftHeld()) {
    target *= runPace;
    gait = Gait::Running;
  } else if (Time::time() - trotDelay > walkStartTime) {
    target *= trotPace;
    gait = Gait::Trotting;
  } else {
    target *= walkPace;
    gait = Gait::Walking;
  }
  // Closes a share of the gap each frame: from 0 towards 2, with smoothing 10 and a 0.02 second
  // frame, the pace becomes 0.4.
  pace = Mathf::Lerp(pace, target, paceSmoothing * delta);
  // Restarts the wait for trotting while the character is nearly still, so slowing below this
  // costs it the trot.
  if (pace < walkPace * 0.3f) walkStartTime = Time::time();
}

void CharacterMover::Fall() {
  if (!controllable) return;
  // Reports the top once per jump, as pastApex stays set until the next take-off. A plain fall has
  // no top to report.
  if (inJump && !pastApex && climbSpeed <= 0) {
    pastApex = true;
    gameObject()->SendMessage("OnJumpApex");
  }
  climbSpeed = IsGrounded() ? 0 : climbSpeed - fallAcceleration * Time::deltaTime();
}

// Has to follow Fall, which sets the climb speed to zero on the ground and would wipe out the
// take-off. A press is remembered briefly: made at 10.00, it still jumps on a landing at 10.10, as
// the default buffer runs to 10.15.
void CharacterMover::Jump() {
  const float now = Time::time();
  if (lastJumpStartTime + jumpCooldown > now) return;
  if (IsGrounded() && jumpEnabled && now < lastJumpPressTime + jumpBufferTime) {
    climbSpeed = JumpSpeedFor(jumpApexHeight);
    // Reaches this component's own OnJumpStart as well, through the method named in Describe; the
    // jump state is set there.
    gameObject()->SendMessage("OnJumpStart");
  }
}

void CharacterMover::OnJumpStart() {
  inJump = true;
  pastApex = false;
  lastJumpStartTime = Time::time();
  jumpStartY = transform()->position().y;
  // Uses up the press, so one press cannot start a second jump within the buffer time.
  lastJumpPressTime = -10;
  gait = Gait::Jumping;
}

void CharacterMover::Animate() {
  // The gait stays Jumping until Steer next runs on the ground and picks another.
  if (gait == Gait::Jumping) {
    const Ref<AnimationState> pose = clipPlayer->GetState(jumpPoseClip);
    pose->speed = pastApex ? -landAnimSpeed : jumpAnimSpeed;
    // Holds the pose at its end while rising, from where the negative speed plays it back after
    // the top.
    pose->wrapMode = WrapMode::ClampForever;
    clipPlayer->CrossFade(jumpPoseClip);
    return;
  }
  const Vector3 velocity = GetComponent<CharacterController>()->velocity();
  // Judged by the controller's real velocity and not the pace, so a character pushing against a
  // wall stands idle.
  if (velocity.sqrMagnitude() < kIdleSpeedSquared) {
    clipPlayer->CrossFade(idleClip);
    return;
  }
  switch (gait) {
    case Gait::Walking:
      SetClipSpeed(walkClip, walkAnimSpeedCap);
      break;
    case Gait::Trotting:
      SetClipSpeed(walkClip, trotAnimSpeedCap);
      break;
    case Gait::Running:
      SetClipSpeed(runClip, runAnimSpeedCap);
      break;
    default:
      break;
  }
}

void CharacterMover::SetClipSpeed(const std::string& clip, float cap) {
  const float speed = GetComponent<CharacterController>()->velocity().magnitude();
  // The clip keeps up with slow movement and then levels off: with a cap of 0.75, a speed of 0.5
  // plays at 0.5 and a speed of 2 at 0.75.
  clipPlayer->GetState(clip)->speed = Mathf::Clamp(speed, 0, cap);
  clipPlayer->CrossFade(clip);
}

void CharacterMover::Face(Vector3 movement) {
  if (IsGrounded()) {
    transform()->set_rotation(Quaternion::LookRotation(heading));
    return;
  }
  const Vector3 flat{movement.x, 0, movement.z};
  // In the air it faces where it really travels, drift included. Tiny movements are ignored, as
  // their direction is unsteady and a zero vector has none.
  if (flat.sqrMagnitude() > kAirFacingSquared) transform()->set_rotation(Quaternion::LookRotation(flat));
}

}  // namespace scene
}  // namespace quenzo
