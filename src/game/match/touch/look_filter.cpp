/*
 * Turns look movement into rotations in two ways. The base Apply and the direct filter rotate by
 * each delta as it is given, while the tracked filter follows one finger by id and rebuilds the
 * view from stored start rotations plus smoothed angles. Both use the inherited delta: the direct
 * filter adds to it until Consume empties it, the tracked one writes it afresh in each Update.
 * Tracked Apply reads movedThisFrame to choose between easing and settling, so Update has to run
 * first.
 */
#include "game/match/touch/look_filter.h"

#include "engine/base/mathf.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"

namespace quenzo {

void LookFilter::Apply(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, float dx, float dy,
                       float sensitivity) {
  // A width of at least 1 keeps the division defined. On a screen 1000 wide, a movement of 100 at
  // sensitivity 10 gives 100 x 10 x 30 / 1000 = 30 degrees.
  const float width = static_cast<float>(std::max(Screen::width(), 1));
  const Vector2 degrees = Vector2(dx, dy) * (sensitivity * 30 / width);
  // Yaw turns about the world's up and pitch about the camera's own right axis; yaw about a tilted
  // axis would roll the horizon.
  if (yaw) yaw->Rotate(Vector3::up, degrees.x, Space::World);
  if (pitch) pitch->Rotate(Vector3::right, (invertPitch ? 1.f : -1.f) * degrees.y, Space::Self);
}

void DirectLookFilter::Process(float dx, float dy) {
  Vector2 movement(dx, dy);
  // The exchange disarms the limit as it is read, so one movement is cut: (30, 40), of length 50,
  // becomes (3, 4), and the next passes whole.
  if (std::exchange(clampNext, false)) movement = Vector2::ClampMagnitude(movement, kMaxFirstDelta);
  delta += movement;
}

void DirectLookFilter::Reset() {
  ResetDelta();
  clampNext = false;
}

Vector2 DirectLookFilter::Consume() {
  return std::exchange(delta, Vector2::zero);
}

// ---- The tracked filter.

namespace {

float WrapHalfTurn(float angle) {
  if (angle > 180) return angle - 360;
  if (angle < -180) return angle + 360;
  return angle;
}

}  // namespace

void TrackedLookFilter::SetTracking(bool on, int finger, Vector2 position) {
  if (on) {
    // A second finger cannot take over while one is followed; it has to be released first.
    if (fingerId != kNoFinger) return;
    tracking = true;
    fingerId = finger;
  } else {
    if (fingerId == kNoFinger) return;
    tracking = false;
    fingerId = kNoFinger;
  }
  // All three points start equal, so the first step and the dead zone are measured from the touch
  // itself.
  startPosition = previousPosition = currentPosition = position;
  dragStarted = false;
}

void TrackedLookFilter::Update() {
  movedThisFrame = false;
  if (tracking) {
    for (const Touch& touch : Input::touches()) {
      if (touch.fingerId != fingerId) continue;
      if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary) continue;
      movedThisFrame = true;
      previousPosition = currentPosition;
      currentPosition = touch.position;
      break;
    }
  }
  delta = Vector2::zero;
  if (!movedThisFrame) return;
  if (!dragStarted) {
    // The frame that leaves the dead zone turns nothing yet.
    if (Vector2::Distance(startPosition, currentPosition) >= deadZone) dragStarted = true;
    return;
  }
  delta = currentPosition - previousPosition;
}

void TrackedLookFilter::Reset() {
  ResetDelta();
  tracking = false;
  fingerId = kNoFinger;
  movedThisFrame = false;
}

void TrackedLookFilter::Apply(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, float dx,
                              float dy, float sensitivity) {
  if (movedThisFrame) {
    // Empty angles mean a new drag: the rotations of this moment become the zero that the angles
    // and the pitch limits count from.
    if (!currentAngles) {
      if (pitch) startPitchRotation = pitch->localRotation();
      if (yaw) startYawRotation = yaw->rotation();
      currentAngles = targetAngles = Vector2::zero;
    }
    Vector2 target = targetAngles.value_or(*currentAngles);
    Vector2 current = *currentAngles;
    // Both angles get the target's shift, which keeps the distance left to ease: target 190 and
    // current 175 become -170 and -185, still 15 apart.
    const float pitchShift = WrapHalfTurn(target.x) - target.x;
    const float yawShift = WrapHalfTurn(target.y) - target.y;
    target += Vector2(pitchShift, yawShift);
    current += Vector2(pitchShift, yawShift);
    target.y += dx * sensitivity * angleScale * axisFactor.x;
    target.x = Mathf::Clamp(target.x + dy * sensitivity * angleScale * axisFactor.y, kLowestPitch, kHighestPitch);
    const float frame = Time::deltaTime();
    current.x = Mathf::SmoothDampAngle(current.x, target.x, angleVelocity.x, smoothTime, Mathf::Infinity, frame);
    current.y = Mathf::SmoothDampAngle(current.y, target.y, angleVelocity.y, smoothTime, Mathf::Infinity, frame);
    currentAngles = current;
    targetAngles = target;
  } else {
    // The view settles where the finger left it.
    if (targetAngles) currentAngles = targetAngles;
    angleVelocity = Vector2::zero;
    targetAngles.reset();
  }
  if (currentAngles) {
    const float sign = invertPitch ? 1.f : -1.f;
    if (yaw) yaw->set_rotation(startYawRotation * Quaternion::AngleAxis(currentAngles->y, Vector3::up));
    if (pitch)
      pitch->set_localRotation(startPitchRotation * Quaternion::AngleAxis(sign * currentAngles->x, Vector3::right));
  }
  // Dropped after the settled rotation has been written, so the next drag takes new start
  // rotations.
  if (!movedThisFrame) currentAngles.reset();
}

// ---- A child put away at the start.

QUENZO_REGISTER(HideFirstChildOnStart);

void HideFirstChildOnStart::Start() {
  if (transform()->childCount() == 0) return;
  child = transform()->GetChild(0)->gameObject();
  child->SetActive(false);
}

}  // namespace quenzo
