/*
 * Keeps a surface level with its own height but centred under the main camera, and caps its
 * shader's detail just before it is drawn. Start loads the saved quality; the first draw that
 * passes the checks replaces it with 0.
 */
#include "game/scene/surfaces/reflective_surface.h"

#include "engine/device/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace quenzo {
namespace {

constexpr char kQualityKey[] = "option.reflectionQuality";
constexpr int kDefaultQuality = 3;
constexpr int kLowestDetail = 100;

}  // namespace

QUENZO_REGISTER(ReflectiveSurface);

void ReflectiveSurface::Describe(Schema<ReflectiveSurface>& schema) {
  schema.Field("followCamera", &ReflectiveSurface::followCamera);
}

int ReflectiveSurface::LoadQuality() {
  return PlayerPrefs::GetInt(kQualityKey, kDefaultQuality);
}

// Only x and z follow the camera: with the eye at (10, 8, 4) and the surface at height 1, it moves
// to (10, 1, 4).
void ReflectiveSurface::Update() {
  if (!followCamera || !Camera::main()) return;
  const Vector3 eye = Camera::main()->transform()->position();
  transform()->set_position({eye.x, transform()->position().y, eye.z});
}

void ReflectiveSurface::OnWillRenderObject() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!enabled() || !renderer || !renderer->enabled() || !renderer->sharedMaterial()) return;
  quality = 0;
  // The cap sits on the shader, so it reaches other materials that use the same one.
  renderer->sharedMaterial()->shader->maximumLOD = kLowestDetail;
}

}  // namespace quenzo
