#include "engine/render/pipeline/draw_queue.h"

#include <algorithm>
#include <tuple>

#include "engine/render/gl/painter.h"
#include "engine/render/material.h"

namespace quenzo {

void DrawQueue::DrawOverlay(DrawHook::Stage stage, Ref<Camera> camera, const gl::Painter& painter) {
  DrawList list;
  DrawHook::Run(stage, camera, list);
  DrawQueue queue;
  for (Batch& batch : list.batches) {
    queue.Add(std::move(batch));
  }
  queue.Sort();
  queue.DrawOpaque(painter);
  queue.DrawOrdered(painter);
}

void DrawQueue::Add(Batch batch, bool placed) {
  if (!batch.mesh || batch.mesh->empty()) return;
  const int queue = batch.material ? batch.material->queue() : render_queue::kTransparent;
  const bool opaque = queue <= render_queue::kLastOpaque;
  // Opaque things go front to back, so that what they hide fails the depth test before it is shaded.
  const float depth = std::isnan(batch.distance) ? 0 : opaque ? batch.distance : -batch.distance;
  (opaque && !placed ? opaque_ : ordered_).push_back({batches_.size(), batch.sortingOrder, placed, queue, depth});
  batches_.push_back(std::move(batch));
}

void DrawQueue::Sort() {
  const auto key = [](const Entry& entry) {
    return std::tuple(entry.sortingOrder, entry.placed, entry.queue, entry.depth, entry.index);
  };
  std::ranges::sort(opaque_, {}, key);
  std::ranges::sort(ordered_, {}, key);
}

void DrawQueue::DrawOpaque(const gl::Painter& painter) const {
  for (const Entry& entry : opaque_) {
    painter.Draw(batches_[entry.index]);
  }
}

void DrawQueue::DrawOrdered(const gl::Painter& painter) const {
  std::optional<int> lastModelOrder;
  for (const Entry& entry : ordered_) {
    // A model in a later panel covers one in an earlier panel, however far away it is.
    if (entry.placed && lastModelOrder && lastModelOrder != entry.sortingOrder) painter.ClearDepth();
    if (entry.placed) lastModelOrder = entry.sortingOrder;
    painter.Draw(batches_[entry.index]);
  }
}

}  // namespace quenzo
