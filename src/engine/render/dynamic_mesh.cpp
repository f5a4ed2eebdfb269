/*
 * Gathers triangles in vectors and copies them to the graphics device when they are drawn. Clear
 * and the Add methods set changed_, and OnDevice uploads once however many changes came before it.
 */
#include "engine/render/dynamic_mesh.h"

#include <utility>

#include "engine/render/gl/objects.h"

namespace quenzo {

// Defaulted here because the header only declares MeshBuffers, and the unique_ptr needs the
// complete class to destroy one.
DynamicMesh::DynamicMesh() = default;
DynamicMesh::~DynamicMesh() = default;
DynamicMesh::DynamicMesh(DynamicMesh&&) noexcept = default;
DynamicMesh& DynamicMesh::operator=(DynamicMesh&&) noexcept = default;

void DynamicMesh::Clear() {
  // Clearing keeps the vectors' capacity, so a mesh rebuilt at about the same size does not
  // allocate again.
  vertices.clear();
  indices.clear();
  runs.clear();
  planes.clear();
  occluders.clear();
  occluderCorners.clear();
  MarkChanged();
}

void DynamicMesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Both triangles share the diagonal from a to c: after 4 vertices, a quad adds the indices 4, 5,
  // 6 and 4, 6, 7.
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  MarkChanged();
}

void DynamicMesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
  MarkChanged();
}

void DynamicMesh::AddRect(const Rect& area, const Rect& uv, Color32 color) {
  AddQuad({{area.xMin(), area.yMin()}, {uv.xMin(), uv.yMin()}, color},
          {{area.xMin(), area.yMax()}, {uv.xMin(), uv.yMax()}, color},
          {{area.xMax(), area.yMax()}, {uv.xMax(), uv.yMax()}, color},
          {{area.xMax(), area.yMin()}, {uv.xMax(), uv.yMin()}, color});
}

gl::MeshBuffers& DynamicMesh::OnDevice() const {
  if (!device_) device_ = std::make_unique<gl::MeshBuffers>();
  // changed_ starts as true, so new buffers are filled on the first call.
  if (std::exchange(changed_, false)) device_->Upload(*this);
  return *device_;
}

}  // namespace quenzo
