#include "game/match/player_parts/face_viewer.h"

#include "engine/render/camera.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {

QUENZO_REGISTER(FaceViewer);

void FaceViewer::LateUpdate() {
  const Ref<Camera> camera = SceneCamera::current ? SceneCamera::current : Camera::main();
  if (camera) transform()->set_rotation(camera->transform()->rotation());
}

}  // namespace quenzo
