#include "engine/render/pipeline/occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/gl/shader_recipe.h"
#include "engine/render/material.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/pipeline/triangle_runs.h"

namespace quenzo {
namespace {

constexpr float kNothing = std::numeric_limits<float>::infinity();
// Smaller faces seldom fill a cell, and each costs a little to draw into the grid.
constexpr float kLeastOccluderArea = 0.5f;
// Faces of more corners are drawn into the grid as their first few.
constexpr int kMostCorners = 16;
// Triangles in one plane tile their hull when their areas add up to its own within this share.
constexpr double kTiledArea = 1e-4;
// Two triangles lie in one face when their planes differ by less than these.
constexpr float kSameNormal = 0.99999f;
constexpr float kSamePlaneOffset = 1e-3f;
// A cell counts as inside a face when all its corners are inside every edge by this share of a cell.
constexpr float kInsideEdge = 0.01f;
// A face is used only where its plane has the projection centre clearly behind it, as the device draws it.
constexpr float kClearlyBehind = 1e-3f;
// A point nearer the eye than this, in view depth, is never projected.
constexpr float kNearestDepth = 0.05f;
// A thing is hidden only where it is farther than the filling face by more than this share of its depth and this
// distance: far more than the depth buffer can tell apart.
constexpr float kHiddenShare = 1e-3f;
constexpr float kHiddenBy = 0.02f;

bool SamePlane(const Vector4& a, const Vector4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z >= kSameNormal && std::abs(a.w - b.w) <= kSamePlaneOffset;
}

// The corners of a fan of triangles from one first corner, in order around it.
int Corners(const DynamicMesh& mesh, const Occluder& occluder, std::array<Vector3, kMostCorners>& corners) {
  if (occluder.cornerCount > 0) {
    const int count = std::min(occluder.cornerCount, kMostCorners);
    std::copy_n(mesh.occluderCorners.begin() + occluder.firstCorner, count, corners.begin());
    return count;
  }
  const uint32_t* triangle = mesh.indices.data() + occluder.firstIndex;
  const int count = std::min(occluder.triangleCount + 2, kMostCorners);
  corners[0] = mesh.vertices[triangle[0]].position;
  corners[1] = mesh.vertices[triangle[1]].position;
  for (int corner = 2; corner < count; ++corner) {
    corners[corner] = mesh.vertices[triangle[3 * (corner - 2) + 2]].position;
  }
  return count;
}

bool IsConvex(const std::array<Vector3, kMostCorners>& corners, int count, Vector3 normal) {
  for (int at = 0; at < count; ++at) {
    const Vector3 a = corners[at];
    const Vector3 b = corners[(at + 1) % count];
    const Vector3 c = corners[(at + 2) % count];
    if (!(Vector3::Dot(Vector3::Cross(b - a, c - b), normal) > 0)) return false;
  }
  return true;
}

float Area(const std::array<Vector3, kMostCorners>& corners, int count) {
  float area = 0;
  for (int corner = 2; corner < count; ++corner) {
    area += Vector3::Cross(corners[corner - 1] - corners[0], corners[corner] - corners[0]).magnitude() / 2;
  }
  return area;
}

// Whether the device draws the face: the centre is clearly behind its plane.
bool FacesCentre(const Vector4& plane, const Vector4& centre) {
  const float x = plane.x * centre.x;
  const float y = plane.y * centre.y;
  const float z = plane.z * centre.z;
  const float w = plane.w * centre.w;
  return x + y + z + w < -kClearlyBehind * (std::abs(x) + std::abs(y) + std::abs(z) + std::abs(w));
}

// Whether the camera may see any of an occluder's triangles, by the runs that hold them: a face in runs wholly out of
// view is not drawn, and most of a map's faces are out of view. Asked of the occluders in their order.
class RunsInView {
 public:
  RunsInView(const DynamicMesh& mesh, const Frustum& frustum)
      : frustum_(frustum), run_(mesh.runs.begin()), end_(mesh.runs.end()) {}

  bool MaySee(const Occluder& occluder) {
    const int first = occluder.firstIndex;
    const int last = first + 3 * occluder.triangleCount;
    while (run_ != end_ && run_->firstIndex + run_->indexCount <= first)
      Next();
    // Triangles that no run holds are taken as seen.
    int reached = first;
    for (auto run = run_; run != end_ && reached < last; ++run) {
      if (run->firstIndex > reached) return true;
      if (run == run_ ? Seen() : frustum_.Sees(run->bounds)) return true;
      reached = run->firstIndex + run->indexCount;
    }
    return reached < last;
  }

 private:
  void Next() {
    ++run_;
    seen_.reset();
  }
  bool Seen() {
    if (!seen_) seen_ = frustum_.Sees(run_->bounds);
    return *seen_;
  }

  const Frustum& frustum_;
  std::vector<TriangleRun>::const_iterator run_;
  std::vector<TriangleRun>::const_iterator end_;
  std::optional<bool> seen_;  // Of `run_`.
};

// A corner of a face, and where it lies along two axes in the face's plane.
struct PlanePoint {
  double u;
  double v;
  Vector3 position;
};

// Whether the triangles from `first` to `end` cover each side of every edge of theirs inside their hull alike: each
// such edge is met by edges the other way round along the same line, whole or in pieces where a corner of another
// triangle lies on it. Then each point inside is covered as often as those beside it, and triangles whose areas add
// up to the hull's cover all of it once. The areas alone pass an overlap that matches a gap elsewhere, as of two
// squares that overlap at a corner, and the gap would hide what lies behind it.
bool EdgesMeetInside(const DynamicMesh& mesh, int first, int end, Vector3 along, Vector3 across,
                     const std::vector<PlanePoint>& hull) {
  using Ends = std::array<float, 6>;
  struct Edge {
    Ends ends;  // The lower end first.
    int way;    // 1 from the lower end, -1 towards it.
  };
  std::vector<Edge> edges;
  edges.reserve(end - first);
  for (int index = first; index < end; index += 3) {
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3 a = mesh.vertices[mesh.indices[index + corner]].position;
      const Vector3 b = mesh.vertices[mesh.indices[index + (corner + 1) % 3]].position;
      const Ends ab{a.x, a.y, a.z, b.x, b.y, b.z};
      const Ends ba{b.x, b.y, b.z, a.x, a.y, a.z};
      edges.push_back(ab < ba ? Edge{ab, 1} : Edge{ba, -1});
    }
  }
  std::ranges::sort(edges, {}, &Edge::ends);
  double extent = 0;
  for (size_t at = 0; at < hull.size(); ++at) {
    const PlanePoint& next = hull[(at + 1) % hull.size()];
    extent = std::max(extent, std::hypot(next.u - hull[at].u, next.v - hull[at].v));
  }
  // Points within this of a line lie on it.
  const double near = 1e-5 * extent;
  struct Segment {
    double u[2];
    double v[2];
  };
  const auto offLine = [](const Segment& line, double u, double v) {
    const double du = line.u[1] - line.u[0];
    const double dv = line.v[1] - line.v[0];
    return std::abs(du * (v - line.v[0]) - dv * (u - line.u[0])) / std::hypot(du, dv);
  };
  const auto onLine = [&](const Segment& line, const Segment& segment) {
    return offLine(line, segment.u[0], segment.v[0]) <= near && offLine(line, segment.u[1], segment.v[1]) <= near;
  };
  std::vector<Segment> rim;
  for (size_t at = 0; at < hull.size(); ++at) {
    const PlanePoint& next = hull[(at + 1) % hull.size()];
    if (next.u != hull[at].u || next.v != hull[at].v) rim.push_back({{hull[at].u, next.u}, {hull[at].v, next.v}});
  }
  // The edges that no edge the other way round meets whole and that do not lie along the rim, each the way round
  // its triangles take it.
  std::vector<Segment> open;
  for (size_t at = 0; at < edges.size();) {
    size_t next = at;
    int way = 0;
    for (; next < edges.size() && edges[next].ends == edges[at].ends; ++next)
      way += edges[next].way;
    const Ends& ends = edges[at].ends;
    at = next;
    if (way == 0) continue;
    if (std::abs(way) > 1) return false;
    const Vector3 low(ends[0], ends[1], ends[2]);
    const Vector3 high(ends[3], ends[4], ends[5]);
    Segment segment{{Vector3::Dot(low, along), Vector3::Dot(high, along)},
                    {Vector3::Dot(low, across), Vector3::Dot(high, across)}};
    if (std::ranges::any_of(rim, [&](const Segment& line) { return onLine(line, segment); })) continue;
    if (way < 0) {
      std::swap(segment.u[0], segment.u[1]);
      std::swap(segment.v[0], segment.v[1]);
    }
    open.push_back(segment);
  }
  // Along each line of them, the pieces each way must cover the same lengths.
  std::vector<bool> done(open.size(), false);
  std::vector<std::pair<double, int>> steps;
  for (size_t at = 0; at < open.size(); ++at) {
    if (done[at]) continue;
    const Segment& line = open[at];
    const double du = line.u[1] - line.u[0];
    const double dv = line.v[1] - line.v[0];
    const double length = std::hypot(du, dv);
    const auto place = [&](double u, double v) { return ((u - line.u[0]) * du + (v - line.v[0]) * dv) / length; };
    steps.clear();
    for (size_t other = at; other < open.size(); ++other) {
      if (done[other] || !onLine(line, open[other])) continue;
      done[other] = true;
      const double from = place(open[other].u[0], open[other].v[0]);
      const double to = place(open[other].u[1], open[other].v[1]);
      const int way = to > from ? 1 : -1;
      steps.emplace_back(std::min(from, to), way);
      steps.emplace_back(std::max(from, to), -way);
    }
    std::ranges::sort(steps);
    int covered = 0;
    for (size_t step = 0; step < steps.size(); ++step) {
      covered += steps[step].second;
      if (covered != 0 && step + 1 < steps.size() && steps[step + 1].first - steps[step].first > near) return false;
    }
  }
  return true;
}

// Whether the triangles from `first` to `end`, all in one plane, tile a convex polygon of at most kMostCorners
// corners, which is then added to the mesh's occluders whole: a face cut into many cells by its baked light.
bool AddWholeFace(DynamicMesh& mesh, int first, int end) {
  const Vector4 plane = mesh.planes[first / 3];
  const Vector3 normal(plane.x, plane.y, plane.z);
  // Two axes in the plane, turning about its normal as the triangles do.
  const Vector3 side = std::abs(normal.x) < 0.9f ? Vector3::right : Vector3::up;
  const Vector3 across = Vector3::Cross(normal, side).normalized();
  const Vector3 along = Vector3::Cross(across, normal);
  using Point = PlanePoint;
  std::vector<Point> points;
  points.reserve(end - first);
  double area = 0;
  for (int index = first; index < end; index += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[index]].position;
    const Vector3 b = mesh.vertices[mesh.indices[index + 1]].position;
    const Vector3 c = mesh.vertices[mesh.indices[index + 2]].position;
    area += Vector3::Dot(Vector3::Cross(b - a, c - a), normal) / 2;
    for (const Vector3 corner : {a, b, c}) {
      points.push_back({Vector3::Dot(corner, along), Vector3::Dot(corner, across), corner});
    }
  }
  if (area < kLeastOccluderArea) return false;
  std::ranges::sort(points, {}, [](const Point& point) { return std::pair(point.u, point.v); });
  // The hull, anticlockwise about the normal, without the points along its edges.
  const auto turn = [](const Point& o, const Point& a, const Point& b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
  };
  std::vector<Point> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (size_t at = 0; at < points.size(); ++at) {
      const Point& point = pass == 0 ? points[at] : points[points.size() - 1 - at];
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0) {
        hull.pop_back();
      }
      hull.push_back(point);
    }
    hull.pop_back();
  }
  if (hull.size() < 3 || hull.size() > kMostCorners) return false;
  double hullArea = 0;
  for (size_t at = 1; at + 1 < hull.size(); ++at) {
    hullArea += turn(hull[0], hull[at], hull[at + 1]) / 2;
  }
  // Triangles that leave a gap, or overlap, cover less or more than the hull.
  if (std::abs(hullArea - area) > kTiledArea * hullArea) return false;
  if (!EdgesMeetInside(mesh, first, end, along, across, hull)) return false;
  mesh.occluders.push_back({.firstIndex = first,
                            .triangleCount = (end - first) / 3,
                            .firstCorner = static_cast<int>(mesh.occluderCorners.size()),
                            .cornerCount = static_cast<int>(hull.size())});
  for (const Point& point : hull) {
    mesh.occluderCorners.push_back(point.position);
  }
  return true;
}

}  // namespace

void FindOccluders(DynamicMesh& mesh, int firstIndex, int indexCount) {
  const int end = firstIndex + indexCount - indexCount % 3;
  std::array<Vector3, kMostCorners> corners{};
  // The triangles from here on were a plane's that is not one convex face: its fans are looked for as below.
  int notWhole = firstIndex;
  for (int index = firstIndex; index < end;) {
    if (index >= notWhole) {
      // The triangles that follow in the same plane.
      int faceEnd = index + 3;
      const Vector4 facePlane = mesh.planes[index / 3];
      while (faceEnd < end && SamePlane(facePlane, mesh.planes[faceEnd / 3])) {
        faceEnd += 3;
      }
      const bool flat = !(facePlane.x == 0 && facePlane.y == 0 && facePlane.z == 0);
      if (faceEnd - index > 6 && flat && AddWholeFace(mesh, index, faceEnd)) {
        index = faceEnd;
        continue;
      }
      notWhole = faceEnd;
    }
    const uint32_t* first = mesh.indices.data() + index;
    const Vector4 plane = mesh.planes[index / 3];
    int triangles = 1;
    // A face is cut into triangles that all start at its first corner, each at the last one's last corner.
    while (index + 3 * triangles < end && triangles + 2 < kMostCorners) {
      const uint32_t* next = first + 3 * triangles;
      if (next[0] != first[0] || next[1] != first[3 * triangles - 1]) break;
      if (!SamePlane(plane, mesh.planes[index / 3 + triangles])) break;
      ++triangles;
    }
    const Occluder occluder{.firstIndex = index, .triangleCount = triangles};
    index += 3 * triangles;
    if (plane.x == 0 && plane.y == 0 && plane.z == 0) continue;
    const int count = Corners(mesh, occluder, corners);
    if (!IsConvex(corners, count, {plane.x, plane.y, plane.z})) continue;
    if (Area(corners, count) >= kLeastOccluderArea) mesh.occluders.push_back(occluder);
  }
}

OcclusionMap::OcclusionMap(int width, int height)
    : columns_(std::max(1, (width + kCellPixels - 1) / kCellPixels)),
      rows_(std::max(1, (height + kCellPixels - 1) / kCellPixels)),
      cellsAcross_(static_cast<float>(width) / kCellPixels),
      cellsUp_(static_cast<float>(height) / kCellPixels),
      farthest_(static_cast<size_t>(columns_) * rows_, kNothing) {}

bool OcclusionMap::Fills(const Material& material) {
  if (!material.shader) return false;
  const ShaderRecipe& recipe = material.shader->recipe();
  return recipe.blending == Blending::None && recipe.depth == DepthUse::TestAndWrite &&
         (recipe.features & (feature::kCutout | feature::kFarPlane)) == 0;
}

bool OcclusionMap::Tested(const Material& material) {
  return material.shader && material.shader->recipe().depth != DepthUse::None &&
         (material.shader->recipe().features & feature::kFarPlane) == 0;
}

void OcclusionMap::Add(const DynamicMesh& mesh, int firstIndex, int indexCount, const Matrix4x4& localToClip,
                       const Material& material, bool mirrored) {
  if (mesh.occluders.empty() || !Fills(material)) return;
  const bool culls = !material.shader->recipe().twoSided && !material.doubleSided;
  const Vector4 centre = ProjectionCentre(localToClip) * (mirrored ? -1.0f : 1.0f);
  const int end = firstIndex + indexCount;
  std::array<Vector3, kMostCorners> corners{};
  std::array<Vector2, kMostCorners> onGrid{};
  std::array<float, kMostCorners> nearness{};  // 1 / w, which is linear across the screen on a flat face
  std::vector<int> firsts;                     // Of each row of points, the first inside and the last.
  std::vector<int> lasts;
  const Frustum frustum(localToClip);
  RunsInView runs(mesh, frustum);
  for (auto occluder = std::ranges::lower_bound(mesh.occluders, firstIndex, {}, &Occluder::firstIndex);
       occluder != mesh.occluders.end() && occluder->firstIndex + 3 * occluder->triangleCount <= end; ++occluder) {
    if (!runs.MaySee(*occluder)) continue;
    if (culls && !FacesCentre(mesh.planes[occluder->firstIndex / 3], centre)) continue;
    const int count = Corners(mesh, *occluder, corners);
    bool projected = true;
    Vector2 low(kNothing, kNothing);
    Vector2 high(-kNothing, -kNothing);
    for (int corner = 0; corner < count && projected; ++corner) {
      const Vector4 clip = localToClip * Vector4(corners[corner].x, corners[corner].y, corners[corner].z, 1);
      // All of it must be drawn: in front of the near plane, where the device clips.
      projected = clip.w > kNearestDepth && clip.z > -clip.w && std::isfinite(clip.x + clip.y);
      onGrid[corner] = {(clip.x / clip.w + 1) / 2 * cellsAcross_, (clip.y / clip.w + 1) / 2 * cellsUp_};
      nearness[corner] = 1 / clip.w;
      low = Vector2::Min(low, onGrid[corner]);
      high = Vector2::Max(high, onGrid[corner]);
    }
    if (!projected) continue;
    const int left = std::max(0, static_cast<int>(std::ceil(low.x)));
    const int right = std::min(columns_, static_cast<int>(std::floor(high.x)));  // past the last cell
    const int bottom = std::max(0, static_cast<int>(std::ceil(low.y)));
    const int top = std::min(rows_, static_cast<int>(std::floor(high.y)));
    if (left >= right || bottom >= top) continue;

    // Which way the corners turn on the grid, and how 1 / w runs across it.
    const Vector2 a = onGrid[0];
    const Vector2 ab = onGrid[1] - a;
    const Vector2 ac = onGrid[2] - a;
    const float turn = ab.x * ac.y - ab.y * ac.x;
    if (!(std::abs(turn) > 1e-6f)) continue;
    const float slopeX = ((nearness[1] - nearness[0]) * ac.y - (nearness[2] - nearness[0]) * ab.y) / turn;
    const float slopeY = ((nearness[2] - nearness[0]) * ab.x - (nearness[1] - nearness[0]) * ac.x) / turn;
    const float sign = turn > 0 ? 1.0f : -1.0f;

    // Of each row of the grid's points from (left, bottom) to (right, top), those that lie inside every edge. Along a
    // row an edge's side only rises or only falls, rounding and all, so the points inside it are those from or up to
    // one point, found by testing the points around where the edge crosses the row.
    const int rowCount = top - bottom + 1;
    firsts.assign(rowCount, left);
    lasts.assign(rowCount, right);
    for (int corner = 0; corner < count; ++corner) {
      const Vector2 from = onGrid[corner];
      const Vector2 edge = onGrid[(corner + 1) % count] - from;
      const float margin = kInsideEdge * edge.magnitude();
      const float rising = -sign * edge.y;
      for (int y = bottom; y <= top; ++y) {
        int& first = firsts[y - bottom];
        int& last = lasts[y - bottom];
        if (first > last) continue;
        const auto inside = [&](int x) { return sign * (edge.x * (y - from.y) - edge.y * (x - from.x)) >= margin; };
        if (!(rising > 0 || rising < 0)) {
          if (!inside(first)) last = first - 1;
          continue;
        }
        const double crossing = from.x + (static_cast<double>(edge.x) * (y - from.y) - sign * margin) / edge.y;
        const double guess = std::clamp(crossing, static_cast<double>(first), static_cast<double>(last));
        if (rising > 0) {
          int x = static_cast<int>(std::ceil(guess));
          if (inside(x)) {
            while (x > first && inside(x - 1))
              --x;
          } else {
            while (x <= last && !inside(x))
              ++x;
          }
          first = x;
        } else {
          int x = static_cast<int>(std::floor(guess));
          if (inside(x)) {
            while (x < last && inside(x + 1))
              ++x;
          } else {
            while (x >= first && !inside(x))
              --x;
          }
          last = x;
        }
      }
    }
    // 1 / w is least, so w is most, at the cell's corner down the slope.
    const float stepX = slopeX < 0 ? 1.0f : 0.0f;
    const float stepY = slopeY < 0 ? 1.0f : 0.0f;
    for (int y = bottom; y < top; ++y) {
      const int row = y - bottom;
      // A cell whose four corners are inside.
      const int firstCell = std::max(firsts[row], firsts[row + 1]);
      const int pastCells = std::min(lasts[row], lasts[row + 1]);
      for (int x = firstCell; x < pastCells; ++x) {
        const float least = nearness[0] + slopeX * (x + stepX - a.x) + slopeY * (y + stepY - a.y);
        if (!(least > 0)) continue;
        float& farthest = At(x, y);
        farthest = std::min(farthest, 1 / least);
        empty_ = false;
      }
    }
  }
}

bool OcclusionMap::Hides(const Bounds& bounds, const Matrix4x4& localToClip) const {
  if (empty_) return false;
  Vector2 low(kNothing, kNothing);
  Vector2 high(-kNothing, -kNothing);
  float nearest = kNothing;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 point = bounds.center + Vector3((corner & 1) ? bounds.extents.x : -bounds.extents.x,
                                                  (corner & 2) ? bounds.extents.y : -bounds.extents.y,
                                                  (corner & 4) ? bounds.extents.z : -bounds.extents.z);
    const Vector4 clip = localToClip * Vector4(point.x, point.y, point.z, 1);
    if (!(clip.w > kNearestDepth) || !std::isfinite(clip.x + clip.y)) return false;
    const Vector2 onGrid((clip.x / clip.w + 1) / 2 * cellsAcross_, (clip.y / clip.w + 1) / 2 * cellsUp_);
    low = Vector2::Min(low, onGrid);
    high = Vector2::Max(high, onGrid);
    nearest = std::min(nearest, clip.w);
  }
  const int left = std::max(0, static_cast<int>(std::floor(low.x)));
  const int right = std::min(columns_ - 1, static_cast<int>(std::floor(high.x)));
  const int bottom = std::max(0, static_cast<int>(std::floor(low.y)));
  const int top = std::min(rows_ - 1, static_cast<int>(std::floor(high.y)));
  if (left > right || bottom > top) return false;
  const float limit = nearest * (1 - kHiddenShare) - kHiddenBy;
  for (int y = bottom; y <= top; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!(At(x, y) < limit)) return false;
    }
  }
  return true;
}

}  // namespace quenzo
