#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/pipeline/triangle_runs.h"

namespace quenzo {
namespace {

// A mesh of this many triangles is handed over only in the parts that a camera may see.
constexpr size_t kLeastTrianglesInRuns = 2048;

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
  const int first = static_cast<int>(vertices.size());
  const Vertex plain;
  normals.resize(first, plain.normal);
  colors.resize(first, plain.color);
  uv.resize(first, plain.uv);
  const Matrix4x4 normalMatrix = matrix.inverse().transpose();
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    const Vertex vertex = VertexAt(other, i);
    vertices.push_back(matrix.MultiplyPoint3x4(vertex.position));
    normals.push_back(normalMatrix.MultiplyVector(vertex.normal).normalized());
    colors.push_back(vertex.color);
    uv.push_back(vertex.uv);
  }

  std::vector<int> triangles = At(other.subMeshes, subMesh);
  if (Mirrors(matrix)) std::ranges::reverse(triangles);
  if (subMeshes.empty()) subMeshes.emplace_back();
  for (const int index : triangles) {
    subMeshes.front().push_back(first + index);
  }
}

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
      normals[indices[k]] += face.normalized();
    }
  }
  for (Vector3& normal : normals) {
    normal = normal.normalized();
  }
  set_normals(std::move(normals));
}

const DynamicMesh& Mesh::packed() const {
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
