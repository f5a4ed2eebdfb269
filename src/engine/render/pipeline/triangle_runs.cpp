#include "engine/render/pipeline/triangle_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/spatial.h"

namespace quenzo {
namespace {

// A run ends at this many triangles, or where its box would grow longer than this along an axis. Testing a run costs
// about what handing over one triangle does.
constexpr int kRunTriangles = 64;
constexpr float kRunSpan = 8;
// A triangle is left out only where its plane has the centre in front by more than this share of the terms that the
// test adds up, so that rounding never leaves out one that the device would draw, such as one seen edge on.
constexpr float kClearlyInFront = 1e-4f;

Bounds TriangleBounds(const DynamicMesh& mesh, int first) {
  Bounds bounds(mesh.vertices.at(mesh.indices[first]).position, Vector3::zero);
  bounds.Encapsulate(mesh.vertices.at(mesh.indices[first + 1]).position);
  bounds.Encapsulate(mesh.vertices.at(mesh.indices[first + 2]).position);
  return bounds;
}

Vector4 PlaneOf(const DynamicMesh& mesh, int first) {
  const Vector3 a = mesh.vertices[mesh.indices[first]].position;
  const Vector3 normal = Vector3::Cross(mesh.vertices[mesh.indices[first + 1]].position - a,
                                        mesh.vertices[mesh.indices[first + 2]].position - a);
  const float length = normal.magnitude();
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0, 0};
  const Vector3 unit = normal / length;
  return {unit.x, unit.y, unit.z, -Vector3::Dot(unit, a)};
}

// Whether the device culls the triangle: `centre` is clearly in front of its plane.
bool Culled(const Vector4& plane, const Vector4& centre) {
  const float x = plane.x * centre.x;
  const float y = plane.y * centre.y;
  const float z = plane.z * centre.z;
  const float w = plane.w * centre.w;
  return x + y + z + w > kClearlyInFront * (std::abs(x) + std::abs(y) + std::abs(z) + std::abs(w));
}

float LongestSide(const Bounds& bounds) {
  const Vector3 size = bounds.size();
  return std::max({size.x, size.y, size.z});
}

}  // namespace

Vector4 ProjectionCentre(const Matrix4x4& localToClip) {
  // The point that the rows giving x, y and w all take to zero: each coordinate is the signed minor of the other
  // three columns, so that its product with a triangle's plane is the determinant of the corners' (x, y, w), whose
  // sign is the way the triangle turns on the screen.
  constexpr std::array<int, 3> kRows = {0, 1, 3};
  const auto minor = [&](int left) {
    std::array<int, 3> columns{};
    for (int column = 0, at = 0; column < 4; ++column) {
      if (column != left) columns[at++] = column;
    }
    const auto m = [&](int row, int column) { return static_cast<double>(localToClip(kRows[row], columns[column])); };
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
  };
  const std::array<double, 4> centre = {minor(0), -minor(1), minor(2), -minor(3)};
  const double scale = std::max({std::abs(centre[0]), std::abs(centre[1]), std::abs(centre[2]), std::abs(centre[3])});
  if (!(scale > 0)) return {0, 0, 0, 0};
  return {static_cast<float>(centre[0] / scale), static_cast<float>(centre[1] / scale),
          static_cast<float>(centre[2] / scale), static_cast<float>(centre[3] / scale)};
}

void GroupTriangleRuns(DynamicMesh& mesh, int firstIndex, int indexCount) {
  const int end = firstIndex + indexCount - indexCount % 3;
  mesh.planes.resize(mesh.indices.size() / 3);
  for (int index = firstIndex; index < end; index += 3) {
    mesh.planes[index / 3] = PlaneOf(mesh, index);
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
                 std::vector<uint32_t>& seen, const Vector4* culled, const OcclusionMap* occlusion,
                 const Matrix4x4* localToClip) {
  if (occlusion != nullptr && (localToClip == nullptr || occlusion->empty())) occlusion = nullptr;
  const auto first = std::ranges::lower_bound(mesh.runs, firstIndex, {}, &TriangleRun::firstIndex);
  if (first == mesh.runs.end() || first->firstIndex != firstIndex) return RunsSeen::All;
  const int end = firstIndex + indexCount;
  seen.clear();
  bool hidden = false;
  int reached = firstIndex;
  for (auto run = first; run != mesh.runs.end() && reached < end; ++run) {
    if (run->firstIndex != reached) return RunsSeen::All;
    reached += run->indexCount;
    if (!frustum.Sees(run->bounds) || (occlusion != nullptr && occlusion->Hides(run->bounds, *localToClip))) {
      hidden = true;
      continue;
    }
    const auto from = mesh.indices.begin() + run->firstIndex;
    if (culled == nullptr) {
      seen.insert(seen.end(), from, from + run->indexCount);
      continue;
    }
    const size_t kept = seen.size();
    seen.resize(kept + run->indexCount);
    uint32_t* out = seen.data() + kept;
    const uint32_t* corners = mesh.indices.data() + run->firstIndex;
    const Vector4* plane = mesh.planes.data() + run->firstIndex / 3;
    for (int triangle = 0; triangle < run->indexCount / 3; ++triangle, corners += 3) {
      if (Culled(plane[triangle], *culled)) continue;
      out[0] = corners[0];
      out[1] = corners[1];
      out[2] = corners[2];
      out += 3;
    }
    const size_t handed = out - seen.data();
    hidden = hidden || handed != kept + run->indexCount;
    seen.resize(handed);
  }
  if (reached != end) return RunsSeen::All;
  if (!hidden) return RunsSeen::All;
  return seen.empty() ? RunsSeen::None : RunsSeen::Some;
}

}  // namespace quenzo
