#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace quenzo {

class OcclusionMap;

namespace gl {
class Painter;
}

// The batches of one picture, put in the order that `Batch` describes. Batches in world space that follow one another
// in that order and draw alike (particles, lines and trails of one material) are drawn in one call: the same
// triangles, in the same order, with the same values, so the picture is the same.
class DrawQueue {
 public:
  // Draws what the hooks of an overlay stage submit.
  static void DrawOverlay(DrawHook::Stage stage, Ref<Camera> camera, const gl::Painter& painter);

  // `placed`: the batch belongs to a model inside the interface. `bounds`: the world box of what it draws, if known.
  void Add(Batch batch, bool placed = false, const std::optional<Bounds>& bounds = std::nullopt);
  // Also joins what may be drawn in one call.
  void Sort();

  // Adds the faces of the opaque batches that may hide others, as drawn with `worldToClip`.
  void AddOccluders(OcclusionMap& occlusion, const Matrix4x4& worldToClip) const;
  // Given `occlusion`, leaves out the batches whose boxes it hides, as drawn with `worldToClip`.
  void DrawOpaque(const gl::Painter& painter, const OcclusionMap* occlusion = nullptr,
                  const Matrix4x4& worldToClip = Matrix4x4::identity) const;
  void DrawOrdered(const gl::Painter& painter) const;

 private:
  struct Entry {
    size_t index;
    int sortingOrder;
    bool placed;
    int queue;
    float depth;  // Rises in the order of drawing.
    std::optional<Bounds> bounds;
  };

  void Join(std::vector<Entry>& entries);

  std::vector<Batch> batches_;
  std::vector<Entry> opaque_;
  std::vector<Entry> ordered_;
  std::vector<std::unique_ptr<DynamicMesh>> joined_;  // Stay where they are while the queue is moved.
};

}  // namespace quenzo
