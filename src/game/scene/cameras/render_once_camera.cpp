/*
 * Renders a camera by hand into a texture made on first need, then detaches it. `Prepare` runs
 * from Start or from the first `RenderOnce`, whichever comes first.
 */
#include "game/scene/cameras/render_once_camera.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace quenzo {

QUENZO_REGISTER(RenderOnceCamera);

void RenderOnceCamera::Describe(Schema<RenderOnceCamera>& schema) {
  schema.Required("camera", &RenderOnceCamera::camera);
}

QUENZO_REGISTER(SnapshotCamera);

void RenderOnceCamera::Prepare() {
  // Also keeps a Start that comes after `RenderOnce` from attaching the texture again.
  if (texture) return;
  texture = Create<RenderTexture>(textureSize, textureSize);
  camera->targetTexture = texture;
  camera->useOcclusionCulling = false;
}

void RenderOnceCamera::RenderOnce() {
  Prepare();
  camera->Render();
  camera->targetTexture = nullptr;
}

Ref<RenderTexture> SnapshotCamera::TakeSnapshot() {
  RenderOnce();
  // The camera needs a parent, which goes with everything under it; the caller gets the texture.
  Destroy(transform()->parent()->gameObject());
  return texture;
}

}  // namespace quenzo
