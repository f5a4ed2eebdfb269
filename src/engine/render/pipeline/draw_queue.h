#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace quenzo {

namespace gl {
class Painter;
}

// The batches of one picture, put in the order that `Batch` describes.
class DrawQueue {
 public:
  // Draws what the hooks of an overlay stage submit.
  static void DrawOverlay(DrawHook::Stage stage, Ref<Camera> camera, const gl::Painter& painter);

  // `placed`: the batch belongs to a model inside the interface.
  void Add(Batch batch, bool placed = false);
  void Sort();

  void DrawOpaque(const gl::Painter& painter) const;
  void DrawOrdered(const gl::Painter& painter) const;

 private:
  struct Entry {
    size_t index;
    int sortingOrder;
    bool placed;
    int queue;
    float depth;  // Rises in the order of drawing.
  };

  std::vector<Batch> batches_;
  std::vector<Entry> opaque_;
  std::vector<Entry> ordered_;
};

}  // namespace quenzo
