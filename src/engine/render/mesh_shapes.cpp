// The built-in meshes.

#include "engine/render/mesh.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

constexpr int kSphereSegments = 16;
constexpr int kSphereRings = 10;
constexpr std::string_view kKindName = "shape";

// Adds a square of side 1 that is seen from the side of `normal`.
void AddFace(MeshData& mesh, Vector3 center, Vector3 normal, Vector3 up) {
  // Cross(back, up) is +x for the quad, so u runs along +x there and v along `up`. The two must
  // not be parallel, or the product is zero and the square collapses into a line.
  const Vector3 right = Vector3::Cross(normal, up);
  const int first = static_cast<int>(mesh.vertices.size());
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    mesh.vertices.push_back(center + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
    mesh.normals.push_back(normal);
    mesh.uv.push_back(corner);
  }
  // Indices count from the vertices just added: the third face of a cube starts at 8 and gets 8,
  // 9, 10 and 8, 10, 11. Faces share no vertices, so each keeps its own normal and the edges stay
  // sharp.
  mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshData MakeQuad() {
  MeshData mesh{.subMeshes = {{}}};
  AddFace(mesh, Vector3::zero, Vector3::back, Vector3::up);
  return mesh;
}

MeshData MakeCube() {
  MeshData mesh{.subMeshes = {{}}};
  for (const Vector3 side : {Vector3::left, Vector3::right, Vector3::forward, Vector3::back}) {
    AddFace(mesh, side / 2, side, Vector3::up);
  }
  // These two need another `up`, since Vector3::up is parallel to their normals.
  for (const Vector3 side : {Vector3::up, Vector3::down}) {
    AddFace(mesh, side / 2, side, Vector3::forward);
  }
  return mesh;
}

MeshData MakeSphere() {
  MeshData mesh{.subMeshes = {{}}};
  // Both loops run one past the number of cells, which gives 11 rows of 17 points. The last column
  // repeats the positions of the first with u = 1 instead of 0, so the texture does not run
  // backwards across the last strip.
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    for (int segment = 0; segment <= kSphereSegments; ++segment) {
      const Vector2 uv(static_cast<float>(segment) / kSphereSegments, static_cast<float>(ring) / kSphereRings);
      const Vector3 normal = Quaternion::Euler({90 - 180 * uv.y, -360 * uv.x, 0}) * Vector3::forward;
      const int here = static_cast<int>(mesh.vertices.size());
      mesh.vertices.push_back(normal / 2);
      mesh.normals.push_back(normal);
      mesh.uv.push_back(uv);
      // The last row and column only close cells and start none.
      if (ring == kSphereRings || segment == kSphereSegments) continue;
      const int above = here + kSphereSegments + 1;
      mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {here, above, above + 1, here, above + 1, here + 1});
    }
  }
  return mesh;
}

Ref<Mesh> Share(MeshData data) {
  const Ref<Mesh> mesh = Create<Mesh>(std::move(data));
  Lifetime::Protect(*mesh);
  return mesh;
}

// Hands out the shared mesh, not a new one. Fail must not return, as no value follows it.
Ref<Object> LoadShape(const ContentNode& document) {
  const std::string& shape = document.Require("shape").Text();
  if (shape == "cube") return Mesh::Cube();
  if (shape == "quad") return Mesh::Quad();
  if (shape == "sphere") return Mesh::Sphere();
  document.Fail("the shape must be cube, quad or sphere");
}

void DefineShapes() {
  for (const std::string shape : {"cube", "quad", "sphere"}) {
    // LoadShape reads this one-line document back, so a new shape needs a name here and a branch
    // there.
    Resources::Define("meshes/" + shape, std::string(kKindName),
                      [shape] { return ContentNode::Parse("shape: " + shape); });
  }
}

const ResourceKind kKind = ResourceKind::Of<Mesh>(std::string(kKindName), &LoadShape);
const ResourceSource kSource(&DefineShapes);

}  // namespace

Ref<Mesh> Mesh::Cube() {
  static const Ref<Mesh> cube = Share(MakeCube());
  return cube;
}

Ref<Mesh> Mesh::Quad() {
  static const Ref<Mesh> quad = Share(MakeQuad());
  return quad;
}

Ref<Mesh> Mesh::Sphere() {
  static const Ref<Mesh> sphere = Share(MakeSphere());
  return sphere;
}

}  // namespace quenzo
