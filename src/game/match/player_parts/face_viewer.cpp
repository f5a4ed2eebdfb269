#include "game/match/player_parts/face_viewer.h"

#include "engine/render/camera.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {

QUENZO_REGISTER(FaceViewer);

void FaceViewer::Describe(Schema<FaceViewer>& schema) {
  schema.Field("steadyDistance", &FaceViewer::steadyDistance)
      .Field("farthestGrowth", &FaceViewer::farthestGrowth)
      .Field("nearestShrink", &FaceViewer::nearestShrink);
}

void FaceViewer::Awake() {
  ownScale = transform()->localScale();
}

void FaceViewer::LateUpdate() {
  const Ref<Camera> camera = SceneCamera::current ? SceneCamera::current : Camera::main();
  if (!camera) return;
  const Ref<Transform> eye = camera->transform();
  transform()->set_rotation(eye->rotation());
  if (steadyDistance <= 0 || camera->orthographic) return;
  // The size on the screen falls with the depth in front of the eye, not with the straight distance.
  const float depth = Vector3::Dot(transform()->position() - eye->position(), eye->forward());
  const float share = Mathf::Clamp(depth / steadyDistance, nearestShrink, farthestGrowth);
  transform()->set_localScale(ownScale * share);
}

}  // namespace quenzo
