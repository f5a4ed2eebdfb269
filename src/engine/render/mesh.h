#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

// The channels of a mesh. Each but `vertices` is either empty or has one entry a vertex; missing colours are white.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<Vector4> tangents;
  // One list of triangles for each material of the renderer. Front faces run clockwise.
  std::vector<std::vector<int>> subMeshes;

  // Adds a transformed copy of one sub-mesh of `other` to the first sub-mesh. Keeps normals, colours and uv only.
  void Append(const MeshData& other, const Matrix4x4& matrix, int subMesh = 0);
};

// A shape shared by the objects that show it.
class Mesh : public Asset {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) : data_(std::move(data)) {}

  // Shapes of size 1 around the origin; the quad faces -z. They are also the resources "meshes/cube" and so on.
  static Ref<Mesh> Cube();
  static Ref<Mesh> Quad();
  static Ref<Mesh> Sphere();

  const MeshData& data() const { return data_; }
  // The channels for writing; do not keep the reference over a frame.
  MeshData& Edit();
  void Clear() { Edit() = {}; }

  int vertexCount() const { return static_cast<int>(data_.vertices.size()); }
  int subMeshCount() const { return static_cast<int>(data_.subMeshes.size()); }
  const std::vector<Vector3>& vertices() const { return data_.vertices; }
  const std::vector<Vector3>& normals() const { return data_.normals; }
  const std::vector<Color32>& colors32() const { return data_.colors; }
  const std::vector<Vector2>& uv() const { return data_.uv; }
  const std::vector<Vector2>& uv2() const { return data_.uv2; }
  const std::vector<Vector4>& tangents() const { return data_.tangents; }
  // Those of all sub-meshes.
  std::vector<int> triangles() const;

  void set_vertices(std::vector<Vector3> values) { Edit().vertices = std::move(values); }
  void set_normals(std::vector<Vector3> values) { Edit().normals = std::move(values); }
  void set_colors32(std::vector<Color32> values) { Edit().colors = std::move(values); }
  void set_colors(const std::vector<Color>& values);
  void set_uv(std::vector<Vector2> values) { Edit().uv = std::move(values); }
  void set_uv2(std::vector<Vector2> values) { Edit().uv2 = std::move(values); }
  void set_tangents(std::vector<Vector4> values) { Edit().tangents = std::move(values); }
  void set_triangles(std::vector<int> values) { Edit().subMeshes = {std::move(values)}; }

  // Follows the vertices by itself.
  const Bounds& bounds() const;
  void RecalculateBounds() { boundsStale_ = true; }
  void RecalculateNormals();

  // For drawing: the sub-meshes one after another. Empty, with an error line, if a triangle names no vertex.
  const DynamicMesh& packed() const;

 private:
  MeshData data_;
  mutable Bounds bounds_;
  mutable DynamicMesh packed_;
  mutable bool boundsStale_ = true;
  mutable bool packedStale_ = true;
};

}  // namespace quenzo
