/*
 * Renders objects to images without the scene's own renderer. ReadLayers gathers the triangles of
 * the mesh renderers in view space, one layer per material, and DrawLayers passes them to a
 * rasteriser at a multiple of the final size, which Resolve then brings down. TakePortrait fits
 * the model to the picture, whereas TakeLandscape looks from a given eye and paints the sky first.
 */
#include "engine/art/pictures/portrait.h"

#include "engine/art/maps/light_field.h"
#include "engine/art/pictures/rasteriser.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

// Applies to both sides, so each finished texel comes from 4 drawn ones.
constexpr int kSupersampling = 2;
constexpr float kMargin = 0.92f;
constexpr float kLandscapeFocus = 0.9f;  // focal length, in heights of the picture
constexpr Color kOutlineColor(0.08f, 0.09f, 0.14f);

// The triangles of one material, in view space.
struct Layer {
  std::vector<Rasteriser::Triangle> triangles;
  const Image* texture = nullptr;
  int queue = 0;
};

// Lit from over the viewer's left shoulder, whichever way the model is turned.
Color StudioLight(Vector3 normal) {
  static const Lighting kStudio{
      .ambient = {0.78f, 0.78f, 0.78f}, .sunColor = {0.48f, 0.45f, 0.38f}, .sunDirection = {0.3f, -0.65f, 0.7f}};
  // The normal is in view space, which ties the light to the viewer. Alpha is set to 1 so that the
  // product leaves the material's transparency alone.
  return (SkyLight(kStudio, normal) + SunLight(kStudio, normal)).WithAlpha(1);
}

Layer ReadLayer(const MeshData& mesh, size_t subMesh, const Material& material, const Matrix4x4& toView) {
  const Ref<Texture2D> texture = material.mainTexture.As<Texture2D>();
  Layer layer{.texture = texture ? &texture->image() : nullptr, .queue = material.queue()};
  const bool lit = material.shader->name().starts_with(shaders::kLit) && !mesh.normals.empty();
  // The triple product of the transformed axes is negative when the transform mirrors, as a scale
  // of -1 on one axis does. Mirroring turns the winding round, so such triangles are reversed
  // below to keep their front sides.
  const bool mirrored =
      Vector3::Dot(Vector3::Cross(toView.MultiplyVector(Vector3::right), toView.MultiplyVector(Vector3::up)),
                   toView.MultiplyVector(Vector3::forward)) < 0;
  const auto vertexAt = [&](int index) {
    Color color = mesh.colors.empty() ? material.color : material.color * mesh.colors[index];
    // Scaling changes the length of a normal, so it is normalised again before lighting.
    if (lit) color *= StudioLight(toView.MultiplyVector(mesh.normals[index]).normalized());
    const Vector2 uv = mesh.uv.empty() ? Vector2::zero : mesh.uv[index];
    return Rasteriser::Vertex{toView.MultiplyPoint3x4(At(mesh.vertices, index)), uv, color};
  };
  const std::vector<int>& indices = mesh.subMeshes[subMesh];
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    layer.triangles.push_back({vertexAt(indices[i]), vertexAt(indices[i + 1]), vertexAt(indices[i + 2])});
    if (mirrored) std::ranges::reverse(layer.triangles.back());
  }
  return layer;
}

std::vector<Layer> ReadLayers(const Ref<GameObject>& object, Vector3 eye, Quaternion facing) {
  // The inverse of the viewer's pose takes world positions to the viewer's own axes, with the eye
  // at the origin.
  const Matrix4x4 worldToView = Matrix4x4::TRS(eye, facing, Vector3::one).inverse();
  std::vector<Layer> layers;
  for (const Ref<MeshRenderer>& renderer : object->GetComponentsInChildren<MeshRenderer>()) {
    const Ref<MeshFilter> filter = renderer->GetComponent<MeshFilter>();
    if (!renderer->enabled() || !filter || !filter->sharedMesh) continue;
    const MeshData& mesh = filter->sharedMesh->data();
    const Matrix4x4 toView = worldToView * renderer->transform()->localToWorldMatrix();
    // Submeshes and materials are paired by index; those left over on either side are not drawn.
    for (size_t i = 0; i < std::min(mesh.subMeshes.size(), renderer->sharedMaterials.size()); ++i) {
      if (const Material* material = renderer->sharedMaterials[i].Get())
        layers.push_back(ReadLayer(mesh, i, *material, toView));
    }
  }
  // Lower queues are drawn first. The sort is stable, so layers of one queue keep the order in
  // which their renderers were found.
  std::ranges::stable_sort(layers, {}, &Layer::queue);
  return layers;
}

void DrawLayers(const std::vector<Layer>& layers, Vector3 shift, Rasteriser& rasteriser) {
  for (const Layer& layer : layers) {
    // Takes a copy, so the shift leaves the layers themselves unchanged.
    for (Rasteriser::Triangle triangle : layer.triangles) {
      std::ranges::for_each(triangle, [shift](Rasteriser::Vertex& vertex) { vertex.position += shift; });
      rasteriser.Draw(triangle, layer.texture);
    }
  }
}

Extent ExtentOf(const std::vector<Layer>& layers) {
  Extent extent;
  for (const Layer& layer : layers) {
    for (const Rasteriser::Vertex& vertex : std::views::join(layer.triangles)) {
      extent.Include(vertex.position);
    }
  }
  return extent;
}

// A dark rim keeps an icon readable on any panel.
Image Outlined(const Image& image) {
  Image outlined = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Becomes the strongest alpha among the texel and its neighbours. It is read from `image`,
      // not from `outlined`, or the rim would spread as the loop goes on.
      uint8_t rim = 0;
      for (int neighbour = 0; neighbour < 9; ++neighbour) {
        const int nearX = x + neighbour % 3 - 1;
        const int nearY = y + neighbour / 3 - 1;
        if (image.Contains(nearX, nearY)) rim = std::max(rim, image.texels[nearY * image.width + nearX].a);
      }
      const Color own = image.At(x, y);
      // A clear texel beside an opaque one gets weight 0 and becomes solid outline; an opaque one
      // gets weight 1 and keeps its colour. Far from the subject the rim is 0 and the texel stays
      // clear.
      outlined.At(x, y) = Color::Lerp(kOutlineColor, own, rim > 0 ? own.a * 255 / rim : 0).WithAlpha(rim / 255.0f);
    }
  }
  return outlined;
}

}  // namespace

Image TakePortrait(const Ref<GameObject>& object, const Portrait& portrait) {
  // The 180 degrees turn the viewer to look back at the model, so a yaw of 0 shows its forward
  // side.
  const Quaternion facing = Quaternion::Euler(Vector3(portrait.pitch, 180 + portrait.yaw, -portrait.roll));
  const std::vector<Layer> layers = ReadLayers(object, Vector3::zero, facing);
  const Extent extent = ExtentOf(layers);
  const int width = portrait.width * kSupersampling;
  const int height = portrait.height * kSupersampling;
  // Pixels per unit, taking the tighter side so that all of the model fits. A model 2 wide and 1
  // high on 512 by 512 pixels gets 256. The lower bound avoids dividing by zero for a model
  // without width or height.
  const float fit = std::min(width / std::max(extent.Size().x, 1e-4f), height / std::max(extent.Size().y, 1e-4f));
  Rasteriser rasteriser(width, height, fit * kMargin * portrait.zoom, false);
  DrawLayers(layers, -extent.Centre(), rasteriser);
  const Image image = rasteriser.Resolve(kSupersampling);
  // Outlined after scaling down, so the rim is one finished texel wide.
  return portrait.outline ? Outlined(image) : image;
}

Image TakeLandscape(const Ref<GameObject>& map, const Blueprint& blueprint, const Viewpoint& view, int width,
                    int height) {
  width *= kSupersampling;
  height *= kSupersampling;
  const Quaternion facing = Quaternion::LookRotation(view.target - view.eye);
  Rasteriser rasteriser(width, height, height * kLandscapeFocus, true);
  rasteriser.fog = blueprint.fog;
  for (int y = 0; y < height; ++y) {
    // The sine of the angle at which the middle of this row looks up. At 0.5, which is 30 degrees,
    // the sky has its full zenith colour. The whole row shares one colour.
    const float elevation = (facing * Vector3(0, y - height / 2.0f, height * kLandscapeFocus)).normalized().y;
    const Color sky = Color::Lerp(blueprint.sky.horizon, blueprint.sky.zenith, elevation * 2);
    std::fill_n(rasteriser.pixels.begin() + y * width, width, sky);
  }
  // Drawn after the sky, which it covers. The eye is already at the origin, so no shift is needed.
  DrawLayers(ReadLayers(map, view.eye, facing), Vector3::zero, rasteriser);
  return rasteriser.Resolve(kSupersampling);
}

Viewpoint MainView(const Blueprint& blueprint) {
  if (!blueprint.views.empty()) return blueprint.views.front();
  // By the middles of the bodies, since the ground may reach far beyond them.
  Extent built;
  for (const Solid& solid : blueprint.solids) {
    if (solid.collides) built.Include(Occluder(solid).extent.Centre());
  }
  const Vector3 centre(built.Centre().x, 0, built.Centre().z);
  // Looks at ground height from a distance that grows with the map: a diagonal of 10 puts the eye
  // 3 to the side, 2.5 up and 4 back.
  return {centre + Vector3(0.3f, 0.25f, -0.4f) * built.Size().magnitude(), centre};
}

}  // namespace quenzo::art
