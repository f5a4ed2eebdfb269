#include "engine/render/pipeline/triangle_runs.h"

#include <algorithm>

#include "engine/render/pipeline/spatial.h"

namespace quenzo {
namespace {

// A run ends at this many triangles, or where its box would grow longer than this along an axis. Testing a run costs
// about what handing over one triangle does.
constexpr int kRunTriangles = 64;
constexpr float kRunSpan = 8;

Bounds TriangleBounds(const DynamicMesh& mesh, int first) {
  Bounds bounds(mesh.vertices.at(mesh.indices[first]).position, Vector3::zero);
  bounds.Encapsulate(mesh.vertices.at(mesh.indices[first + 1]).position);
  bounds.Encapsulate(mesh.vertices.at(mesh.indices[first + 2]).position);
  return bounds;
}

float LongestSide(const Bounds& bounds) {
  const Vector3 size = bounds.size();
  return std::max({size.x, size.y, size.z});
}

}  // namespace

void GroupTriangleRuns(DynamicMesh& mesh, int firstIndex, int indexCount) {
  const int end = firstIndex + indexCount - indexCount % 3;
  for (int index = firstIndex; index < end; index += 3) {
    const Bounds triangle = TriangleBounds(mesh, index);
    TriangleRun* run = mesh.runs.empty() || index == firstIndex ? nullptr : &mesh.runs.back();
    if (run && run->indexCount < 3 * kRunTriangles) {
      Bounds joined = run->bounds;
      joined.Encapsulate(triangle);
      // A large triangle alone may be longer than a run.
      if (LongestSide(joined) <= std::max(kRunSpan, LongestSide(run->bounds))) {
        run->bounds = joined;
        run->indexCount += 3;
        continue;
      }
    }
    mesh.runs.push_back({.firstIndex = index, .indexCount = 3, .bounds = triangle});
  }
}

RunsSeen SeeRuns(const DynamicMesh& mesh, int firstIndex, int indexCount, const Frustum& frustum,
                 std::vector<uint32_t>& seen) {
  const auto first = std::ranges::lower_bound(mesh.runs, firstIndex, {}, &TriangleRun::firstIndex);
  if (first == mesh.runs.end() || first->firstIndex != firstIndex) return RunsSeen::All;
  const int end = firstIndex + indexCount;
  seen.clear();
  bool hidden = false;
  int reached = firstIndex;
  for (auto run = first; run != mesh.runs.end() && reached < end; ++run) {
    if (run->firstIndex != reached) return RunsSeen::All;
    reached += run->indexCount;
    if (!frustum.Sees(run->bounds)) {
      hidden = true;
      continue;
    }
    const auto from = mesh.indices.begin() + run->firstIndex;
    seen.insert(seen.end(), from, from + run->indexCount);
  }
  if (reached != end) return RunsSeen::All;
  if (!hidden) return RunsSeen::All;
  return seen.empty() ? RunsSeen::None : RunsSeen::Some;
}

}  // namespace quenzo
