#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"

namespace quenzo {

namespace gl {
class MeshBuffers;
}

struct Vertex {
  Vector3 position;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
  Vector3 normal{0, 1, 0};  // Only lit shaders read it.
};

// Triangles that follow one another in a large mesh, with the box around them.
struct TriangleRun {
  int firstIndex = 0;
  int indexCount = 0;
  Bounds bounds;
};

// A flat convex face of a large mesh, which may hide what lies behind it: triangles that follow one another from
// `firstIndex` on, and either all start at its first corner, or tile the polygon of `cornerCount` corners from
// `firstCorner` on in `DynamicMesh::occluderCorners`, in order round it.
struct Occluder {
  int firstIndex = 0;
  int triangleCount = 0;
  int firstCorner = 0;
  int cornerCount = 0;
};

// Triangles in the form that is drawn, for geometry that code rebuilds: widgets, text, particles. It is sent to the
// graphics device again only after a change. Front faces run clockwise.
class DynamicMesh {
 public:
  DynamicMesh();
  ~DynamicMesh();
  DynamicMesh(DynamicMesh&&) noexcept;
  DynamicMesh& operator=(DynamicMesh&&) noexcept;

  void Clear();
  // The corners in order around the quad: bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // A quad in the plane z = 0.
  void AddRect(const Rect& area, const Rect& uv, Color32 color);
  // Call it after writing to `vertices` or `indices` directly.
  void MarkChanged() { changed_ = true; }

  bool empty() const { return indices.empty(); }
  int indexCount() const { return static_cast<int>(indices.size()); }

  // For the drawing code: the up-to-date copy on the graphics device.
  gl::MeshBuffers& OnDevice() const;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // In the order of `indices`, each within one sub-mesh; empty unless whoever fills the mesh groups it
  // (`GroupTriangleRuns`). A draw of a grouped mesh hands the graphics device only the runs that its camera may see.
  std::vector<TriangleRun> runs;
  // For each triangle of the runs, by its place in `indices`: its plane, as the unit normal along (b - a) x (c - a)
  // of its corners a, b and c in order and the w for which n . p + w = 0 on it; all zero where it has no area.
  std::vector<Vector4> planes;
  // The large flat faces among the runs' triangles, in the order of `indices` (`FindOccluders`).
  std::vector<Occluder> occluders;
  std::vector<Vector3> occluderCorners;

 private:
  mutable bool changed_ = true;
  mutable std::unique_ptr<gl::MeshBuffers> device_;
};

}  // namespace quenzo
