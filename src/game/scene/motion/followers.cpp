/*
 * Each component reads another transform every frame and writes the result to its own. Some copy
 * it outright, while the others ease towards it and so carry a speed, an angle or their own last
 * pose from one frame to the next.
 */
#include "game/scene/motion/followers.h"

#include "engine/render/camera.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {
namespace {

// The share of the remaining gap closed by each Update: on the way from 0 to 10, the angle is 2
// and then 3.6.
constexpr float kTiltEasing = 0.2f;

}  // namespace

QUENZO_REGISTER(TransformFollower);

void TransformFollower::Describe(Schema<TransformFollower>& schema) {
  schema.Required("source", &TransformFollower::source)
      .Field("followPosition", &TransformFollower::followPosition)
      .Field("offset", &TransformFollower::offset);
}

QUENZO_REGISTER(LocalOffsetFollower);

void LocalOffsetFollower::Describe(Schema<LocalOffsetFollower>& schema) {
  schema.Required("target", &LocalOffsetFollower::target);
}

QUENZO_REGISTER(PlanarFollower);

void PlanarFollower::Describe(Schema<PlanarFollower>& schema) {
  schema.Required("target", &PlanarFollower::target).Field("smoothTime", &PlanarFollower::smoothTime);
}

QUENZO_REGISTER(SmoothFollowCamera);

void SmoothFollowCamera::Describe(Schema<SmoothFollowCamera>& schema) {
  schema.Field("target", &SmoothFollowCamera::target)
      .Field("distance", &SmoothFollowCamera::distance)
      .Field("height", &SmoothFollowCamera::height)
      .Field("rotationDamping", &SmoothFollowCamera::rotationDamping)
      .Field("heightDamping", &SmoothFollowCamera::heightDamping);
}

QUENZO_REGISTER(CameraRotationCopier);

void CameraRotationCopier::Describe(Schema<CameraRotationCopier>& schema) {
  schema.Field("flip", &CameraRotationCopier::flip);
}

QUENZO_REGISTER(TiltFollower);

void TiltFollower::Describe(Schema<TiltFollower>& schema) {
  schema.Required("target", &TiltFollower::target);
}

void TransformFollower::LateUpdate() {
  transform()->set_rotation(source->rotation());
  // The offset is in the source's space, so it swings round as the source turns.
  if (followPosition) transform()->set_position(source->TransformPoint(offset));
}

void PlanarFollower::Update() {
  Vector3 position = transform()->position();
  // Only x and y follow; z keeps the value it has.
  for (const int axis : {0, 1}) {
    // SmoothDamp keeps its running speed in followSpeed between frames, so each axis needs its own
    // element.
    position[axis] = Mathf::SmoothDamp(position[axis], target->position()[axis], followSpeed[axis], smoothTime,
                                       Mathf::Infinity, Time::deltaTime());
  }
  transform()->set_position(position);
}

void SmoothFollowCamera::LateUpdate() {
  if (!target) return;
  // A damping of 0, the default, leaves the yaw as it is.
  const float yaw =
      Mathf::LerpAngle(transform()->eulerAngles().y, target->eulerAngles().y, rotationDamping * Time::deltaTime());
  Vector3 position = target->position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward * distance;
  // Replaces the height from the line above, easing from the camera's present one, so it must be
  // read before the position is set.
  position.y = Mathf::Lerp(transform()->position().y, target->position().y + height, heightDamping * Time::deltaTime());
  transform()->set_position(position);
  // Comes after the move, since the direction depends on the new position.
  transform()->LookAt(target);
}

void CameraRotationCopier::Update() {
  if (!SceneCamera::current) return;
  transform()->set_rotation(SceneCamera::current->transform()->rotation() * Quaternion::Euler(0, flip ? 180 : 0, 0));
}

void TiltFollower::Update() {
  // A pitch of 20 gives -10. A pitch of 350, ten degrees up, gives -175, which the next line turns
  // into 5.
  float goal = -target->localEulerAngles().x / 2;
  if (goal < -45) goal += 180;  // Looking up reads as a pitch just short of 360.
  angle = Mathf::Lerp(angle, goal, kTiltEasing);
  transform()->set_localEulerAngles({0, 0, angle});
}

}  // namespace quenzo
