/*
 * Collects painted faces into mesh data and shows them on an object with the materials they need.
 * SurfaceMesh::Add asks MaterialOf for a face's material, which rests on SurfaceOf, a table that
 * lives as long as the program and holds each texture with its coverage and materials. Because
 * that table is shared, equal paints in different meshes get the same material. ShowOn comes last
 * and uses the mesh data up.
 */
#include "engine/art/surface_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

// The faint grain under plain colours.
const std::string kPlainTexture = "surfaces/plain";

// Ordered from least to most demanding, as CoverageOf takes the maximum, and used as the index
// into the shader tables.
enum Coverage { kOpaque, kCutout, kTranslucent, kCoverageCount };

// A texture with the shared materials that show it.
struct Surface {
  Ref<Texture2D> texture;
  Coverage coverage = kOpaque;
  std::map<std::string_view, Ref<Material>> materials;
};

Coverage CoverageOf(const Image& image) {
  Coverage coverage = kOpaque;
  for (const Color32 texel : image.texels) {
    // Texels of alpha 0 alone make a cutout; a single one between 1 and 254 makes the whole
    // texture translucent.
    if (texel.a < 255) coverage = std::max(coverage, texel.a == 0 ? kCutout : kTranslucent);
  }
  return coverage;
}

Surface& SurfaceOf(const Paint& paint) {
  static std::unordered_map<std::string, Surface> surfaces;
  const std::string& name = paint.texture.empty() ? kPlainTexture : paint.texture;
  // A failed load leaves an entry without a texture, so the next request tries again and throws
  // again. References into an unordered_map survive later insertions, so callers may hold the
  // result.
  Surface& surface = surfaces[name];
  if (!surface.texture) {
    surface.texture = Resources::Load<Texture2D>(name);
    if (!surface.texture) throw FormatError(fmt::format("'{}' is neither a colour nor a texture", name));
    surface.coverage = CoverageOf(surface.texture->image());
  }
  return surface;
}

Ref<Material> MaterialOf(const Paint& paint, Shading shading) {
  static constexpr std::string_view kLit[kCoverageCount] = {shaders::kLit, shaders::kLitCutout,
                                                            shaders::kLitTransparent};
  static constexpr std::string_view kUnlit[kCoverageCount] = {shaders::kUnlit, shaders::kUnlitCutout,
                                                              shaders::kUnlitTransparent};
  Surface& surface = SurfaceOf(paint);
  // A see-through colour overrides the texture's coverage: alpha 0.5 on an opaque texture picks
  // the transparent shader.
  const Coverage coverage = paint.color.a < 1 ? kTranslucent : surface.coverage;
  const std::string_view shader = (shading == Shading::Lit && !paint.glows ? kLit : kUnlit)[coverage];
  Ref<Material>& material = surface.materials[shader];
  if (!material) {
    material = Create<Material>(shader);
    material->mainTexture = surface.texture;
    Lifetime::Protect(*material.Get());
  }
  return material;
}

}  // namespace

Patch Patch::Whole(const Face& face, Color color) {
  // Two triangles split the face along the diagonal from corner 0 to corner 2, which relies on
  // four corners listed in order around the edge.
  Patch patch{.triangles = {0, 1, 2, 0, 2, 3}};
  for (size_t i = 0; i < face.corners.size(); ++i) {
    patch.vertices.push_back({face.corners[i], face.uv[i], color});
  }
  return patch;
}

void SurfaceMesh::Add(const Face& face, const Patch& patch) {
  if (patch.triangles.empty()) return;
  const Ref<Material> material = MaterialOf(face.paint, shading);
  // A material's position in `materials` is also the number of its sub-mesh, so both lists must
  // grow together.
  const size_t subMesh = std::ranges::find(materials, material) - materials.begin();
  if (subMesh == materials.size()) {
    materials.push_back(material);
    data.subMeshes.emplace_back();
  }
  // Patch indices count from 0, so they are shifted past the vertices already stored: with 4
  // present, 0, 1, 2 become 4, 5, 6.
  const int first = static_cast<int>(data.vertices.size());
  for (const int index : patch.triangles) {
    data.subMeshes[subMesh].push_back(first + index);
  }
  // Unless the face is fitted, its uv is in texels: 32 on a texture 64 wide becomes 0.5.
  const Vector2 size =
      face.fitted ? Vector2(1, 1) : Vector2(material->mainTexture->width(), material->mainTexture->height());
  for (const Patch::Vertex& vertex : patch.vertices) {
    data.vertices.push_back(vertex.position);
    data.normals.push_back(face.normal);
    data.colors.push_back(vertex.color);
    data.uv.emplace_back(vertex.uv.x / size.x, vertex.uv.y / size.y);
  }
}

void SurfaceMesh::ShowOn(const Ref<GameObject>& object) && {
  if (materials.empty()) return;
  MeshRenderer::AddTo(object, Create<Mesh>(std::move(data)), materials.front())->sharedMaterials = materials;
}

bool IsOpaque(const Paint& paint) {
  return paint.color.a >= 1 && SurfaceOf(paint).coverage == kOpaque;
}

void CheckTextures(const Blueprint& blueprint) {
  for (const Solid& solid : blueprint.solids) {
    for (const Face& face : solid.faces) {
      // Called for its effect alone: it loads and caches the texture, or throws.
      if (!face.paint.texture.empty()) SurfaceOf(face.paint);
    }
  }
}

}  // namespace quenzo::art
