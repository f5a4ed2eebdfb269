/*
 * Places a view behind and above a walker once a frame. Awake finds the view, measures the offsets
 * from the walker's origin to its collider and ends with JumpCut, which runs Follow once with
 * shortened smoothing. Follow picks a heading and a height, eases towards both, sets the position
 * and then calls AimAt, which works from that new position. The smoothing speeds, the snapping
 * flag and wantedHeight carry over between calls, so each call depends on the one before.
 */
#include "game/scene/walker/follow_camera.h"

#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game/scene/walker/character_mover.h"

namespace quenzo {

QUENZO_REGISTER(scene::FollowCamera);

namespace scene {
namespace {

constexpr float kSnappedGap = 3;
constexpr float kBackwardsGap = 160;
constexpr float kJumpRiseIgnored = 5;

}  // namespace

void FollowCamera::Describe(Schema<FollowCamera>& schema) {
  schema.Field("viewTransform", &FollowCamera::viewTransform)
      .Field("followDistance", &FollowCamera::followDistance)
      .Field("followHeight", &FollowCamera::followHeight)
      .Field("turnSmoothTime", &FollowCamera::turnSmoothTime)
      .Field("turnMaxSpeed", &FollowCamera::turnMaxSpeed)
      .Field("heightSmoothTime", &FollowCamera::heightSmoothTime)
      .Field("snapSmoothTime", &FollowCamera::snapSmoothTime)
      .Field("snapMaxTurnSpeed", &FollowCamera::snapMaxTurnSpeed)
      .Field("headScreenLimit", &FollowCamera::headScreenLimit)
      .Field("lookLockDelay", &FollowCamera::lookLockDelay);
}

void FollowCamera::Awake() {
  if (!viewTransform && Camera::main()) viewTransform = Camera::main()->transform();
  if (!viewTransform) {
    Log::Warning("{} has no camera to follow it with", name());
    // Awake carries on from here, but Follow returns at once without a view, so the JumpCut below
    // moves nothing.
    set_enabled(false);
  }
  followed = transform();
  mover = GetComponent<CharacterMover>();
  if (mover) {
    const Bounds bounds = GetComponent<CharacterController>()->bounds();
    // World-space offsets taken once: a later turn of the walker or a resized collider does not
    // change them.
    bodyCenter = bounds.center - followed->position();
    headPoint = bodyCenter;
    headPoint.y = bounds.max().y - followed->position().y;
  } else {
    Log::Warning("{} has no CharacterMover for its camera to follow", name());
  }
  JumpCut();
}

float FollowCamera::AngleGap(float a, float b) {
  return Mathf::Abs(Mathf::Repeat(b, 360) - Mathf::Repeat(a, 360));
}

void FollowCamera::Follow() {
  if (!mover || !viewTransform) return;
  const Vector3 centre = followed->position() + bodyCenter;
  const Vector3 head = followed->position() + headPoint;
  float wanted = followed->eulerAngles().y;
  float current = viewTransform->eulerAngles().y;
  if (Input::GetMouseButton(kSnapButton)) snapping = true;

  float smoothTime = turnSmoothTime;
  float maxSpeed = turnMaxSpeed;
  if (snapping) {
    // Tested on the angle before this frame's turn, and this frame still turns at the snap's
    // speed.
    if (AngleGap(current, wanted) < kSnappedGap) snapping = false;
    smoothTime = snapSmoothTime;
    maxSpeed = snapMaxTurnSpeed;
  } else {
    // Keeping the view's own heading also makes the gap 0, which rules out the half turn below.
    if (mover->GetLookLockTimer() < lookLockDelay) wanted = current;
    // A walker that faces the view while stepping backwards stays facing it: with the view at 0
    // and the heading at 170 the target becomes 350, a turn of 10 degrees instead of 170.
    if (AngleGap(current, wanted) > kBackwardsGap && mover->IsMovingBackwards()) wanted += 180;
  }
  current = Mathf::SmoothDampAngle(current, wanted, turnSpeed, smoothTime, maxSpeed, Time::deltaTime());

  const float height = centre.y + followHeight;
  // The huge starting value makes the first call take the real height. From 3, a jump to 7 is
  // ignored and one to 8.5 is followed, while a drop is followed even in a jump.
  if (!mover->IsJumping() || height < wantedHeight || height - wantedHeight > kJumpRiseIgnored) wantedHeight = height;
  const float newY = Mathf::SmoothDamp(viewTransform->position().y, wantedHeight, heightSpeed, heightSmoothTime,
                                       Mathf::Infinity, Time::deltaTime());

  Vector3 position = centre + Quaternion::Euler(0, current, 0) * Vector3::back * followDistance;
  position.y = newY;
  viewTransform->set_position(position);
  AimAt(centre, head);
}

void FollowCamera::AimAt(Vector3 centre, Vector3) {
  const Vector3 toCentre = centre - viewTransform->position();
  const Quaternion yaw = Quaternion::LookRotation({toCentre.x, 0, toCentre.z});
  // The pitch comes from the settings, not from the current height: 7 and 3 look about 23 degrees
  // down. It must be set before the rays below, which depend on it.
  viewTransform->set_rotation(
      yaw * Quaternion::LookRotation(Vector3::forward * followDistance + Vector3::down * followHeight));

  const Ref<Camera> camera = viewTransform->GetComponent<Camera>();
  if (!camera) return;
  const Ray middle = camera->ViewportPointToRay({0.5f, 0.5f, 1});
  const Ray top = camera->ViewportPointToRay({0.5f, headScreenLimit, 1});
  const Vector3 middlePoint = middle.GetPoint(followDistance);
  const Vector3 topPoint = top.GetPoint(followDistance);
  const float angle = Vector3::Angle(middle.direction, top.direction);
  // Degrees for each unit of height, negative when the upper ray ends higher. With 15 degrees and
  // 2 units between the rays it is -7.5; a centre 3 units above the middle then gives 22.5, and
  // the view tilts up by the 7.5 beyond the limit.
  const float perDegree = angle / (middlePoint.y - topPoint.y);
  const float extra = perDegree * (middlePoint.y - centre.y);
  if (extra < angle) return;
  viewTransform->set_rotation(viewTransform->rotation() * Quaternion::Euler(-(extra - angle), 0, 0));
}

void FollowCamera::JumpCut() {
  const float savedHeightTime = heightSmoothTime;
  const float savedSnapTime = snapSmoothTime;
  const float savedSnapSpeed = snapMaxTurnSpeed;
  // Follow reads these fields directly, so they are swapped for one call and put back, or later
  // frames would keep the cut's values.
  snapMaxTurnSpeed = 10000;
  snapSmoothTime = 0.001f;
  heightSmoothTime = 0.001f;
  snapping = true;
  Follow();
  heightSmoothTime = savedHeightTime;
  snapSmoothTime = savedSnapTime;
  snapMaxTurnSpeed = savedSnapSpeed;
}

void FollowCamera::DrawDebugLine() const {
  Log::Debug("{}: from {} to the head at {}", name(), followed->position().ToString(),
             (followed->position() + headPoint).ToString());
}

}  // namespace scene
}  // namespace quenzo
