/*
 * Renders the scene mirrored in this object's plane whenever a camera is about to draw it, then
 * hands the picture to its materials. Each viewer gets its own hidden camera, kept in
 * reflectionCameras, but all share one texture, which is therefore rendered anew before the
 * materials are set. OnDisable gives up the texture and the cameras; the next render makes them
 * again.
 */
#include "game/scene/surfaces/planar_reflection.h"

#include <utility>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/skybox.h"

namespace quenzo {
namespace {

constexpr int kWaterLayerBit = 1 << 4;
constexpr int kDepthBits = 16;

// Expects a unit normal and a new matrix that starts as the identity. For a level surface at
// height 3 the plane is (0, 1, 0, -3) and the second row becomes (0, -1, 0, 6), which takes height
// 5 to 1.
Matrix4x4 MirrorIn(Vector4 plane) {
  Matrix4x4 mirror;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      mirror(row, column) -= 2 * plane[row] * plane[column];
    }
  }
  return mirror;
}

// Gives the plane in camera space, with w chosen so that points on the surface yield 0.
Vector4 PlaneSeenFrom(const Matrix4x4& view, Vector3 point, Vector3 normal) {
  const Vector3 facing = view.MultiplyVector(normal).normalized();
  return {facing, -Vector3::Dot(view.MultiplyPoint(point), facing)};
}

// Lays the near plane on `clip`, so that nothing under the surface shows in it.
Matrix4x4 Oblique(Matrix4x4 projection, Vector4 clip) {
  const auto sign = [](float value) { return value == 0 ? 0 : Mathf::Sign(value); };
  // The corner of the far plane on the side to which the clip plane faces, in camera space.
  const Vector4 farCorner = projection.inverse() * Vector4(sign(clip.x), sign(clip.y), 1, 1);
  // Scaled so that its product with farCorner is 2; less the 1 of the fourth row, that puts the
  // corner at depth 1, still on the far plane.
  const Vector4 scaled = clip * (2 / Vector4::Dot(clip, farCorner));
  for (int column = 0; column < 4; ++column) {
    // Depth plus w now equals the scaled plane's product, so points on the plane get depth -1, the
    // near limit.
    projection(2, column) = scaled[column] - projection(3, column);
  }
  return projection;
}

void CopyModes(const Ref<Camera>& from, const Ref<Camera>& to) {
  to->clearFlags = from->clearFlags;
  to->backgroundColor = from->backgroundColor;
  to->nearClipPlane = from->nearClipPlane;
  to->farClipPlane = from->farClipPlane;
  to->orthographic = from->orthographic;
  to->orthographicSize = from->orthographicSize;
  to->fieldOfView = from->fieldOfView;
  to->set_aspect(from->aspect());
  const Ref<Skybox> ownSky = from->GetComponent<Skybox>();
  // A viewer without a Skybox of its own clears the override, or a sky copied earlier would
  // linger.
  to->GetComponent<Skybox>()->sky = ownSky ? ownSky->sky : std::nullopt;
}

}  // namespace

QUENZO_REGISTER(PlanarReflection);

void PlanarReflection::Describe(Schema<PlanarReflection>& schema) {
  schema.Field("disableExtraLights", &PlanarReflection::disableExtraLights)
      .Field("textureSize", &PlanarReflection::textureSize)
      .Field("clipPlaneOffset", &PlanarReflection::clipPlaneOffset)
      .Field("reflectLayers", &PlanarReflection::reflectLayers);
}

void PlanarReflection::OnWillRenderObject() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  const Ref<Camera> viewer = Camera::current();
  // The reflection's own render can reach this callback again; insideRendering stops that
  // recursion.
  if (insideRendering || !enabled() || !viewer || !renderer || !renderer->sharedMaterial()) return;

  if (!reflectionTexture || reflectionTexture->width() != textureSize) {
    reflectionTexture = Create<RenderTexture>(textureSize, textureSize, kDepthBits);
  }
  // The light count is a global setting, so it is kept here and put back after the render.
  const int lightCount = QualitySettings::pixelLightCount;
  if (disableExtraLights) QualitySettings::pixelLightCount = 0;
  insideRendering = true;
  RenderReflection(viewer);
  insideRendering = false;
  QualitySettings::pixelLightCount = lightCount;

  for (const Ref<Material>& material : renderer->sharedMaterials) {
    material->SetTexture(properties::kReflectionTex, reflectionTexture);
    material->SetMatrix(properties::kProjMatrix, TextureProjection(viewer));
  }
}

Ref<Camera> PlanarReflection::ReflectionCameraFor(const Ref<Camera>& viewer) {
  // A new viewer gets an empty entry, which is filled below through the reference.
  Ref<Camera>& camera = reflectionCameras[viewer];
  if (camera) return camera;
  const Ref<GameObject> object = GameObject::Create(fmt::format("Reflection of {} in {}", viewer->name(), name()));
  object->AddComponent<Skybox>();
  camera = object->AddComponent<Camera>();
  // Kept disabled so that it draws only when RenderReflection calls Render.
  camera->set_enabled(false);
  return camera;
}

void PlanarReflection::RenderReflection(const Ref<Camera>& viewer) {
  const Ref<Camera> camera = ReflectionCameraFor(viewer);
  CopyModes(viewer, camera);
  const Vector3 normal = transform()->up();
  const Vector3 point = transform()->position() + normal * clipPlaneOffset;
  const Matrix4x4 mirror = MirrorIn({normal, -Vector3::Dot(normal, point)});
  // Mirrors a world point first, then views it as the viewer would.
  const Matrix4x4 view = viewer->worldToCameraMatrix() * mirror;
  const Vector3 angles = viewer->transform()->eulerAngles();

  camera->set_worldToCameraMatrix(view);
  camera->set_projectionMatrix(Oblique(viewer->projectionMatrix(), PlaneSeenFrom(view, point, normal)));
  camera->cullingMask = reflectLayers & ~kWaterLayerBit;
  camera->targetTexture = reflectionTexture;
  camera->transform()->set_position(mirror.MultiplyPoint(viewer->transform()->position()));
  camera->transform()->set_eulerAngles({0, angles.y, angles.z});
  // Mirroring reverses the winding of triangles, so culling must be reversed for this render and
  // restored afterwards, or later drawing would lose its front faces.
  GL::SetRevertBackfacing(true);
  camera->Render();
  GL::SetRevertBackfacing(false);
}

Matrix4x4 PlanarReflection::TextureProjection(const Ref<Camera>& viewer) const {
  const Vector3 half = Vector3::one / 2;
  const Matrix4x4 unscaled = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
  // The leftmost matrix maps -1..1 to 0..1 for texture lookup: -1 * 0.5 + 0.5 = 0. The object's
  // scale is left out of the rightmost one.
  return Matrix4x4::TRS(half, Quaternion::identity, half) * viewer->projectionMatrix() * viewer->worldToCameraMatrix() *
         unscaled;
}

void PlanarReflection::OnDisable() {
  reflectionTexture = nullptr;
  // Empties the map before destroying, so no entry keeps pointing at a destroyed camera.
  for (const auto& [viewer, camera] : std::exchange(reflectionCameras, {})) {
    if (camera) Destroy(camera->gameObject());
  }
}

}  // namespace quenzo
