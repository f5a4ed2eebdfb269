#include "engine/render/pipeline/draw_queue.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/render/gl/painter.h"
#include "engine/render/material.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/spatial.h"

namespace quenzo {
namespace {

// To the bit: the vectors' and colours' own comparisons allow for rounding.
bool Same(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameClip(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
  if (!a || !b) return !a && !b;
  return Same(a->bottomLeft, b->bottomLeft) && Same(a->topRight, b->topRight);
}

// Whether `next` draws as `batch` does, so that the two may be one call. A batch placed elsewhere in the world is
// lit for where it stands, so only those in world space are joined.
bool DrawsAlike(const Batch& batch, const Batch& next) {
  return batch.localToWorld == Matrix4x4::identity && next.localToWorld == Matrix4x4::identity &&
         batch.material == next.material && batch.texture == next.texture && Same(batch.tint, next.tint) &&
         batch.layer == next.layer && SameClip(batch.clip, next.clip);
}

int IndexCountOf(const Batch& batch) {
  const int available = batch.mesh->indexCount() - batch.firstIndex;
  return batch.indexCount == Batch::kAllIndices ? available : std::min(batch.indexCount, available);
}

// The triangles of `batch`, with only the vertices that they use.
void Append(const Batch& batch, DynamicMesh& mesh) {
  const int count = IndexCountOf(batch);
  if (count <= 0) return;
  const auto first = batch.mesh->indices.begin() + batch.firstIndex;
  const auto [low, high] = std::minmax_element(first, first + count);
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), batch.mesh->vertices.begin() + *low,
                       batch.mesh->vertices.begin() + *high + 1);
  for (auto index = first; index != first + count; ++index) {
    mesh.indices.push_back(*index - *low + base);
  }
}

}  // namespace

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

void DrawQueue::Add(Batch batch, bool placed, const std::optional<Bounds>& bounds) {
  if (!batch.mesh || batch.mesh->empty()) return;
  const int queue = batch.material ? batch.material->queue() : render_queue::kTransparent;
  const bool opaque = queue <= render_queue::kLastOpaque;
  // Opaque things go front to back, so that what they hide fails the depth test before it is shaded.
  const float depth = std::isnan(batch.distance) ? 0 : opaque ? batch.distance : -batch.distance;
  (opaque && !placed ? opaque_ : ordered_)
      .push_back({batches_.size(), batch.sortingOrder, placed, queue, depth, bounds});
  batches_.push_back(std::move(batch));
}

void DrawQueue::Sort() {
  const auto key = [](const Entry& entry) {
    return std::tuple(entry.sortingOrder, entry.placed, entry.queue, entry.depth, entry.index);
  };
  std::ranges::sort(opaque_, {}, key);
  std::ranges::sort(ordered_, {}, key);
  Join(opaque_);
  Join(ordered_);
}

void DrawQueue::Join(std::vector<Entry>& entries) {
  std::vector<Entry> kept;
  kept.reserve(entries.size());
  for (size_t first = 0; first < entries.size();) {
    const Entry& entry = entries[first];
    size_t end = first + 1;
    while (end < entries.size() && entries[end].sortingOrder == entry.sortingOrder &&
           entries[end].placed == entry.placed && DrawsAlike(batches_[entry.index], batches_[entries[end].index])) {
      ++end;
    }
    kept.push_back(entry);
    if (end - first > 1) {
      kept.back().bounds.reset();
      auto& mesh = *joined_.emplace_back(std::make_unique<DynamicMesh>());
      for (size_t i = first; i < end; ++i) {
        Append(batches_[entries[i].index], mesh);
      }
      Batch& batch = batches_[entry.index];
      batch.mesh = &mesh;
      batch.firstIndex = 0;
      batch.indexCount = Batch::kAllIndices;
    }
    first = end;
  }
  entries.swap(kept);
}

void DrawQueue::AddOccluders(OcclusionMap& occlusion, const Matrix4x4& worldToClip) const {
  for (const Entry& entry : opaque_) {
    const Batch& batch = batches_[entry.index];
    if (batch.mesh->occluders.empty() || !batch.material || batch.clip) continue;
    const int available = batch.mesh->indexCount() - batch.firstIndex;
    const int indexCount = batch.indexCount == Batch::kAllIndices ? available : std::min(batch.indexCount, available);
    const bool mirrored = Mirrors(batch.localToWorld) != gl::Painter::revertBackfacing;
    occlusion.Add(*batch.mesh, batch.firstIndex, indexCount, worldToClip * batch.localToWorld, *batch.material,
                  mirrored);
  }
}

void DrawQueue::DrawOpaque(const gl::Painter& painter, const OcclusionMap* occlusion,
                           const Matrix4x4& worldToClip) const {
  for (const Entry& entry : opaque_) {
    const Batch& batch = batches_[entry.index];
    // A thing wholly behind the faces drawn into the map would fail the depth test in every pixel.
    if (occlusion && entry.bounds && !batch.clip && batch.material && OcclusionMap::Tested(*batch.material) &&
        occlusion->Hides(*entry.bounds, worldToClip)) {
      continue;
    }
    painter.Draw(batch);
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
