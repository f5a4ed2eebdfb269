/*
 * Stores the channels of a mesh and derives its bounds and its packed drawing form on demand.
 * Every setter goes through Edit, which marks both results stale; the next bounds() or packed()
 * rebuilds its own and clears its own mark. The second half makes the cube, quad and sphere, each
 * built once on first use, shared by all callers and also offered as a resource.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/pipeline/triangle_runs.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

// A mesh of this many triangles is handed over only in the parts that a camera may see.
constexpr size_t kLeastTrianglesInRuns = 2048;

// Lets a channel be empty or shorter than the vertices: entries past its end read as the fallback.
template <class T>
T ValueOr(const std::vector<T>& channel, size_t index, T fallback) {
  return index < channel.size() ? channel[index] : fallback;
}

Vertex VertexAt(const MeshData& data, size_t index) {
  const Vertex plain;
  return {data.vertices[index], ValueOr(data.uv, index, plain.uv), ValueOr(data.colors, index, plain.color),
          ValueOr(data.normals, index, plain.normal)};
}

}  // namespace

void MeshData::Append(const MeshData& other, const Matrix4x4& matrix, int subMesh) {
  // Taken before any vertex is added, because the copied indices are shifted by it: with 24
  // vertices present, index 2 becomes 26.
  const int first = static_cast<int>(vertices.size());
  const Vertex plain;
  // Brings the optional channels to exactly one entry a vertex. Otherwise the values pushed below
  // would land on earlier vertices whenever a channel was empty.
  normals.resize(first, plain.normal);
  colors.resize(first, plain.color);
  uv.resize(first, plain.uv);
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before it is normalized.
  const Matrix4x4 normalMatrix = matrix.inverse().transpose();
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    const Vertex vertex = VertexAt(other, i);
    vertices.push_back(matrix.MultiplyPoint3x4(vertex.position));
    normals.push_back(normalMatrix.MultiplyVector(vertex.normal).normalized());
    colors.push_back(vertex.color);
    uv.push_back(vertex.uv);
  }

  std::vector<int> triangles = At(other.subMeshes, subMesh);
  // A mirroring matrix turns clockwise faces the other way round. Reversing the whole list 0 1 2 3
  // 4 5 gives 5 4 3 and 2 1 0, the same triangles with their winding flipped back. The list is a
  // copy, so `other` keeps its order.
  if (Mirrors(matrix)) std::ranges::reverse(triangles);
  if (subMeshes.empty()) subMeshes.emplace_back();
  for (const int index : triangles) {
    subMeshes.front().push_back(first + index);
  }
}

// The marks are set when the reference is handed out, not when it is written to. If bounds() or
// packed() runs in between, later writes through the same reference go unnoticed until Edit is
// called again.
MeshData& Mesh::Edit() {
  boundsStale_ = true;
  packedStale_ = true;
  return data_;
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const std::vector<int>& subMesh : data_.subMeshes) {
    all.insert(all.end(), subMesh.begin(), subMesh.end());
  }
  return all;
}

void Mesh::set_colors(const std::vector<Color>& values) {
  Edit().colors.assign(values.begin(), values.end());
}

const Bounds& Mesh::bounds() const {
  if (!std::exchange(boundsStale_, false)) return bounds_;
  // Starts from the first vertex, not the origin, so that a mesh far from the origin gets a tight
  // box. A mesh without vertices gets an empty box at the origin.
  Vector3 low = ValueOr(data_.vertices, 0, Vector3::zero);
  Vector3 high = low;
  for (const Vector3 vertex : data_.vertices) {
    low = Vector3::Min(low, vertex);
    high = Vector3::Max(high, vertex);
  }
  bounds_ = Bounds::FromMinMax(low, high);
  return bounds_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(data_.vertices.size());
  const std::vector<int> indices = triangles();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 corner = At(data_.vertices, indices[i]);
    const Vector3 face =
        Vector3::Cross(At(data_.vertices, indices[i + 1]) - corner, At(data_.vertices, indices[i + 2]) - corner);
    for (size_t k = i; k < i + 3; ++k) {
      // Each face counts equally, whatever its area. A vertex shared by faces pointing along (0,
      // 1, 0) and (1, 0, 0) ends near (0.71, 0.71, 0); corners with separate vertices stay sharp.
      normals[indices[k]] += face.normalized();
    }
  }
  for (Vector3& normal : normals) {
    normal = normal.normalized();
  }
  set_normals(std::move(normals));
}

const DynamicMesh& Mesh::packed() const {
  // The mark is cleared before the indices are checked, so a broken mesh logs once for each edit,
  // not on every draw.
  if (!std::exchange(packedStale_, false)) return packed_;
  packed_.Clear();
  const std::vector<int> indices = triangles();
  if (std::ranges::any_of(indices, [this](int index) { return index < 0 || index >= vertexCount(); })) {
    Log::Error("The mesh \"{}\" has a triangle that names no vertex", name());
    return packed_;
  }
  packed_.indices.assign(indices.begin(), indices.end());
  packed_.vertices.reserve(data_.vertices.size());
  for (size_t i = 0; i < data_.vertices.size(); ++i) {
    packed_.vertices.push_back(VertexAt(data_, i));
  }
  // The limit is 6144 indices over the whole mesh, but the work goes sub-mesh by sub-mesh.
  // Sub-meshes of 6000 and 300 indices are passed as ranges starting at 0 and 6000, the same
  // ranges that MeshRenderer draws.
  if (indices.size() >= 3 * kLeastTrianglesInRuns) {
    int first = 0;
    for (const std::vector<int>& subMesh : data_.subMeshes) {
      GroupTriangleRuns(packed_, first, static_cast<int>(subMesh.size()));
      FindOccluders(packed_, first, static_cast<int>(subMesh.size()));
      first += static_cast<int>(subMesh.size());
    }
  }
  return packed_;
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int kSphereSegments = 16;
constexpr int kSphereRings = 10;
constexpr std::string_view kKindName = "shape";

// Adds a square of side 1 that is seen from the side of `normal`.
void AddFace(MeshData& mesh, Vector3 center, Vector3 normal, Vector3 up) {
  // `normal` and `up` must be perpendicular unit vectors. For the quad, back and up give +x, and
  // the corners then run bottom-left, top-left, top-right, bottom-right: clockwise as seen from
  // the front.
  const Vector3 right = Vector3::Cross(normal, up);
  const int first = static_cast<int>(mesh.vertices.size());
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    mesh.vertices.push_back(center + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
    mesh.normals.push_back(normal);
    mesh.uv.push_back(corner);
  }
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
  // These two need another up vector, since the cross product with a parallel one would be zero
  // and flatten the face.
  for (const Vector3 side : {Vector3::up, Vector3::down}) {
    AddFace(mesh, side / 2, side, Vector3::forward);
  }
  return mesh;
}

MeshData MakeSphere() {
  MeshData mesh{.subMeshes = {{}}};
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    // The last segment repeats the first one's positions with u = 1 instead of 0, so the texture
    // closes without running backwards across the seam.
    for (int segment = 0; segment <= kSphereSegments; ++segment) {
      const Vector2 uv(static_cast<float>(segment) / kSphereSegments, static_cast<float>(ring) / kSphereRings);
      const Vector3 normal = Quaternion::Euler({90 - 180 * uv.y, -360 * uv.x, 0}) * Vector3::forward;
      const int here = static_cast<int>(mesh.vertices.size());
      mesh.vertices.push_back(normal / 2);
      mesh.normals.push_back(normal);
      mesh.uv.push_back(uv);
      if (ring == kSphereRings || segment == kSphereSegments) continue;
      // A ring has 17 vertices, so vertex 5 has vertex 22 above it. The vertex there need not
      // exist yet, as only its index is stored.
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

Ref<Object> LoadShape(const ContentNode& document) {
  const std::string& shape = document.Require("shape").Text();
  // Hands out the shared mesh, not a copy, so an edit to it shows wherever the shape is used.
  if (shape == "cube") return Mesh::Cube();
  if (shape == "quad") return Mesh::Quad();
  if (shape == "sphere") return Mesh::Sphere();
  document.Fail("the shape must be cube, quad or sphere");
}

void DefineShapes() {
  for (const std::string shape : {"cube", "quad", "sphere"}) {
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
