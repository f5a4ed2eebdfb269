/*
 * Keeps a camera in orbit around a target and fades the target's character as the camera comes
 * close; two small components limit or copy a rotation. LateUpdate smooths the angles first, then
 * finds the distance along them: a wall shortens it, smoothing eases it, and a ball cast checks
 * the resulting point before the transform takes it. These steps hand on their results through
 * distance, cameraPoint and the smoothed angles, so they must stay in order. The yaw is rebuilt by
 * AlignYawToTarget from the target's facing and yawOffset, which the game-wide switches change
 * through the shared instance.
 */
#include "game/match/movement/follow_camera.h"

#include <array>
#include <cmath>

#include "engine/base/mathf.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"

namespace quenzo {

QUENZO_REGISTER(FollowCamera);
QUENZO_REGISTER(RotationLimit);
QUENZO_REGISTER(RotationCopy);

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// What the camera sees through when it looks for a wall: the characters and what they carry or drop.
constexpr std::array<std::string_view, 4> kIgnoredTags = {"Player", "Pet", "Enemy", "Pickup"};

// Keeps the sign and both ends of the range: 400 becomes 40, -400 becomes -40, and 360 stays 360.
float WrapAngle(float angle) {
  while (angle < -360)
    angle += 360;
  while (angle > 360)
    angle -= 360;
  return angle;
}

bool Ignored(const RaycastHit& hit) {
  if (!hit.collider) return true;
  const Ref<GameObject> object = hit.collider->gameObject();
  for (const std::string_view tag : kIgnoredTags)
    if (object->CompareTag(tag)) return true;
  return false;
}

}  // namespace

void FollowCamera::Describe(Schema<FollowCamera>& schema) {
  schema.Field("target", &FollowCamera::target)
      .Field("distance", &FollowCamera::distance)
      .Field("minDistance", &FollowCamera::minDistance)
      .Field("maxDistance", &FollowCamera::maxDistance)
      .Field("angleSmoothTime", &FollowCamera::angleSmoothTime)
      .Field("distanceSmoothTime", &FollowCamera::distanceSmoothTime)
      .Field("pivotHeight", &FollowCamera::pivotHeight)
      .Field("fadeNear", &FollowCamera::fadeNear)
      .Field("fadeFar", &FollowCamera::fadeFar)
      .Field("autoOrbitSpeed", &FollowCamera::autoOrbitSpeed)
      .Field("pushFactor", &FollowCamera::pushFactor)
      .Field("collisionMask", &FollowCamera::collisionMask);
}

Ref<Camera> FollowCamera::OwnCamera() const {
  if (const Ref<Camera> own = GetComponent<Camera>()) return own;
  return GetComponentInChildren<Camera>(true);
}

void FollowCamera::Awake() {
  instance = this;
  camera = OwnCamera();
  // Remembered because KeepInFrontOfWalls pulls the near plane in at walls and needs a value to
  // return to.
  if (camera) defaultNearClip = camera->nearClipPlane;
}

void FollowCamera::Start() {
  distance = Mathf::Clamp(distance, minDistance, maxDistance);
  desiredDistance = distance;
  if (camera) {
    halfFieldOfView = camera->fieldOfView * 0.5f * kDegreesToRadians;
    aspect = camera->aspect();
    // Half the near plane's size, whose corners WallDistance tests. With a 60 degree view, a near
    // plane at 0.3 and an aspect of 2, the half height is 0.3 * tan 30 = 0.17 and the half width
    // 0.35.
    nearHalfHeight = camera->nearClipPlane * std::tan(halfFieldOfView);
    nearHalfWidth = nearHalfHeight * aspect;
  }
  pitch = kStartPitch;
}

void FollowCamera::OnDestroy() {
  // Another camera may have woken since and taken the place, so only the current holder clears it.
  if (instance.Get() == this) {
    instance = nullptr;
    camera = nullptr;
  }
}

void FollowCamera::AlignYawToTarget() {
  if (!target) return;
  // The target's own yaw would put the camera behind it, and 180 more straight in front; 150
  // leaves it 30 degrees off the front.
  yaw = yawOffset + 150 + target->eulerAngles().y;
  while (yaw > 360)
    yaw -= 360;
}

Vector3 FollowCamera::CameraPointAt(float atDistance) const {
  return target->position() + Quaternion::Euler(smoothedPitch, smoothedYaw, 0) * Vector3(0, 0, -atDistance);
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  // A new target is first seen from in front, a little to its side.
  if (std::exchange(lastTarget, target) != target) {
    AlignYawToTarget();
    // The smoothed angles jump along, or the camera would swing over from the angles of the old
    // target.
    smoothedYaw = yaw;
    smoothedPitch = pitch;
  }
  // Only the offset turns here; the yaw takes it up at the next AlignYawToTarget.
  if (!FollowCameraControl::get_Locked() && distance < kOrbitBelow) yawOffset += autoOrbitSpeed * Time::deltaTime();
  UpdateAngles();
  UpdateDistance();

  transform()->set_position(cameraPoint);
  // At the least distance the camera is moved but keeps the rotation it had.
  if (distance > minDistance) {
    transform()->LookAt(target);
    Vector3 angles = transform()->eulerAngles();
    angles.x -= kLookDownDegrees;
    transform()->set_eulerAngles(angles);
  }
  FadeCharacter();
}

void FollowCamera::UpdateAngles() {
  // The transform still holds the last frame's place, since LateUpdate moves it later. At 0.1 or
  // less the previous answer is kept.
  if (distance > 0.1f)
    viewBlocked = Physics::Linecast(transform()->position(), transform()->position() - Vector3(0, pivotHeight, 0),
                                    collisionMask.value);
  const bool above = !viewBlocked || transform()->position().y > target->position().y;
  pitch = Mathf::Clamp(WrapAngle(pitch), -kPitchLimit, kPitchLimit);
  const float delta = Time::deltaTime();
  smoothedYaw = Mathf::SmoothDamp(smoothedYaw, yaw, yawVelocity, angleSmoothTime, Mathf::Infinity, delta);
  smoothedPitch = Mathf::SmoothDamp(smoothedPitch, pitch, pitchVelocity, angleSmoothTime, Mathf::Infinity, delta);
  // With something beneath the camera and the camera no higher than the target, the smoothed pitch
  // may not fall below the wanted one, which would take the camera lower still.
  minPitch = above ? -kPitchLimit : pitch;
  smoothedPitch = Mathf::Clamp(WrapAngle(smoothedPitch), minPitch, maxPitch);
  desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
}

// Returns how far along the line to the point the nearest wall lies, or -1 when none of the four
// corner lines meets one; the normal is then left as it was.
float FollowCamera::WallDistance(Vector3 point, Vector3& normal) const {
  const Vector3 from = target->position();
  const Quaternion facing = Quaternion::Euler(smoothedPitch, smoothedYaw, 0);
  const Vector3 right = facing * Vector3::right;
  const Vector3 up = facing * Vector3::up;
  const Vector3 forward = facing * Vector3::forward;
  const float nearClip = camera ? camera->nearClipPlane : defaultNearClip;
  const Vector3 view = (point - from).normalized();
  float nearest = -1;
  for (const float x : {-1.f, 1.f}) {
    for (const float y : {-1.f, 1.f}) {
      const Vector3 corner = point + right * (x * nearHalfWidth) + up * (y * nearHalfHeight) + forward * nearClip;
      RaycastHit hit;
      if (!Physics::Linecast(from, corner, hit, collisionMask.value) || Ignored(hit)) continue;
      // Corner lines run at a slant, so each hit is projected on the centre line, the one the
      // camera moves along. Hits at 3.1 and 2.8 along it give 2.8.
      const float along = Vector3::Dot(hit.point - from, view);
      if (nearest < 0 || along < nearest) {
        nearest = along;
        normal = hit.normal;
      }
    }
  }
  return nearest;
}

void FollowCamera::UpdateDistance() {
  // Starts afresh from the wanted distance in each frame, so the camera moves back out once a wall
  // is gone.
  distance = desiredDistance;
  cameraPoint = CameraPointAt(distance);
  Vector3 normal = Vector3::zero;
  const float wall = WallDistance(cameraPoint, normal);
  const bool hitWall = wall != -1;
  if (hitWall) {
    distance = wall;
    cameraPoint = CameraPointAt(distance);
  }
  distance -= camera ? camera->nearClipPlane : defaultNearClip;
  // Coming in happens at once, going out is eased. With a smoothed distance of 4, a wall at 3 and
  // a near plane at 0.3, the new distance is 2.7; 4 is not below it, so no smoothing delays the
  // move.
  if (smoothedDistance < distance || !hitWall) {
    distance = Mathf::SmoothDamp(smoothedDistance, distance, distanceVelocity, distanceSmoothTime, Mathf::Infinity,
                                 Time::deltaTime());
  }
  // A wall nearer the target than the least distance leaves no room on this side: the view turns to another.
  squeezed = hitWall && wall - (camera ? camera->nearClipPlane : defaultNearClip) < minDistance * kSqueezedShare;
  // The least distance wins even over a nearer wall, which is why the point is tested again in
  // KeepInFrontOfWalls.
  distance = std::max(distance, minDistance);
  smoothedDistance = distance;
  cameraPoint = CameraPointAt(distance);
  if (distance < kPushRange && hitWall && normal != Vector3::zero) {
    // The shift along the wall's normal starts from zero at kPushRange and grows as the distance
    // falls, so it sets in without a jump.
    cameraPoint -= normal * (pushFactor * (kPushRange - distance) * 0.25f);
    closeToWall = true;
    KeepInFrontOfWalls();
    return;
  }
  closeToWall = false;
  KeepInFrontOfWalls();
}

// The camera never stands in or beyond a wall from its target, where the least distance or the push off a close wall
// would take it and the view would show the wall's inside, one flat colour: where a ball as large as the reach of its
// near plane's corners, sent from the target to the camera, meets a wall, the camera stands where the ball stopped.
// Close to a wall its near plane comes in, so that the ball may be small and the camera keep near the wall's face.
void FollowCamera::KeepInFrontOfWalls() {
  const Vector3 from = target->position();
  const Vector3 towards = cameraPoint - from;
  const float length = towards.magnitude();
  float nearClip = closeToWall ? std::min(defaultNearClip, kNearClipAtWall) : defaultNearClip;
  const float spread = std::tan(halfFieldOfView);
  // The length from the camera to a corner of its near plane. With a clip of 0.3, a spread of
  // 0.577 and an aspect of 2 it is 0.3 * sqrt(1 + 0.333 * 5), about 0.49.
  const auto reachOf = [&](float clip) { return clip * std::sqrt(1 + spread * spread * (1 + aspect * aspect)); };
  RaycastHit hit;
  // The length is checked first because the ray's direction divides by it.
  if (length > 0.001f &&
      Physics::SphereCast(Ray(from, towards / length), reachOf(std::min(defaultNearClip, kNearClipAtWall)), hit, length,
                          collisionMask.value) &&
      !Ignored(hit)) {
    // For a ball cast the hit distance is how far the ball's centre travelled, not the way to the
    // point it touched.
    cameraPoint = from + towards / length * hit.distance;
    closeToWall = true;
    nearClip = std::min(defaultNearClip, kNearClipAtWall);
  }
  // Squeezed between the target and a wall, the view would show the target's back or the wall: it turns, the nearest
  // way round, to where it stands clear at its least distance.
  if (squeezed) TurnToOpenSide(reachOf(nearClip));
  if (camera && camera->nearClipPlane != nearClip) camera->nearClipPlane = nearClip;
}

void FollowCamera::TurnToOpenSide(float reach) {
  const Vector3 from = target->position();
  // Growing turns to alternating sides make the first clear one the smallest. If all are blocked,
  // the yaw stays as it is.
  for (const float turn : {30.f, -30.f, 60.f, -60.f, 90.f, -90.f, 120.f, -120.f, 150.f, -150.f, 180.f}) {
    const Vector3 towards = Quaternion::Euler(smoothedPitch, smoothedYaw + turn, 0) * Vector3(0, 0, -1);
    RaycastHit hit;
    if (Physics::SphereCast(Ray(from, towards), reach, hit, minDistance, collisionMask.value) && !Ignored(hit))
      continue;
    // Both change together: AlignYawToTarget rebuilds the yaw from the offset, so a turn of the
    // yaw alone would be lost at its next call.
    yaw += turn;
    yawOffset += turn;
    return;
  }
}

void FollowCamera::FadeCharacter() const {
  if (!character) return;
  // Nearer than fadeNear the character is hidden outright, which also ends the fade before its
  // alpha could go below zero.
  if (distance < fadeNear) {
    if (character->enabled()) character->set_enabled(false);
    return;
  }
  if (!character->enabled()) character->set_enabled(true);
  const Ref<Material> material = character->material();
  if (!material) return;
  // With fadeNear at 1 and fadeFar at 3, a distance of 2 gives 1 - (3 - 2) / (3 - 1) = 0.5.
  const float alpha = distance < fadeFar ? 1 - (fadeFar - distance) / (fadeFar - fadeNear) : 1;
  Color color = material->color;
  if (color.a == alpha) return;
  color.a = alpha;
  material->color = color;
}

// ---- The game-wide switches.

void FollowCameraControl::UnlockAndReset() {
  locked = false;
  ResetView();
}

// The cleared offset shows once AlignYawToTarget next rebuilds the yaw; the pitch is eased back by
// LateUpdate.
void FollowCameraControl::ResetView() {
  const Ref<FollowCamera> follow = FollowCamera::instance;
  if (!follow) return;
  follow->yawOffset = 0;
  follow->pitch = FollowCamera::kStartPitch;
}

void FollowCameraControl::AddYaw(float degrees) {
  if (const Ref<FollowCamera> follow = FollowCamera::instance) follow->yawOffset += degrees;
}

// ---- Limits and copies of a turn.

void RotationLimit::Describe(Schema<RotationLimit>& schema) {
  schema.Field("axis", &RotationLimit::axis)
      .Field("minAngle", &RotationLimit::minAngle)
      .Field("maxAngle", &RotationLimit::maxAngle);
}

void RotationLimit::Awake() {
  cachedTransform = transform();
  startRotation = cachedTransform->localRotation();
  axisVector = axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward;
}

void RotationLimit::LateUpdate() {
  // Taking out the start rotation leaves the turn made since waking, so the limits count from that
  // pose and not from zero.
  const Quaternion turn = Quaternion::Inverse(startRotation) * cachedTransform->localRotation();
  const Vector3 angles = turn.eulerAngles();
  // Made signed before the clamp: 350 is read as -10, and a least angle of -5 then brings it to
  // -5.
  const float angle = Mathf::DeltaAngle(0, axis == 0 ? angles.x : axis == 1 ? angles.y : angles.z);
  const float limited = Mathf::Clamp(angle, minAngle, maxAngle);
  if (limited == angle) return;
  // The other two angles are put back unchanged.
  Vector3 kept = angles;
  (axis == 0 ? kept.x : axis == 1 ? kept.y : kept.z) = limited;
  cachedTransform->set_localRotation(startRotation * Quaternion::Euler(kept));
}

void RotationCopy::Describe(Schema<RotationCopy>& schema) {
  schema.Field("follower", &RotationCopy::follower);
}

void RotationCopy::LateUpdate() {
  // The follower takes on this object's rotation, not the reverse, and in world space, so a turned
  // parent of the follower makes no difference.
  if (follower) follower->transform()->set_rotation(transform()->rotation());
}

}  // namespace quenzo
