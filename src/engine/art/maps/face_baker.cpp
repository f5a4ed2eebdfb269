#include "engine/art/maps/face_baker.h"

#include <array>

namespace quenzo::art {
namespace {

constexpr int kMaxCells = 320;   // along one side of a face; the cells of a vast one grow
constexpr int kProbedCells = 4;  // a region up to this wide is judged by nine samples
constexpr float kTolerance = 0.07f;
constexpr float kSampleSpread = 0.35f;  // in cells

template <class T>
T Blend(const std::array<T, 4>& corners, float u, float v) {
  return (corners[0] * (1 - u) + corners[1] * u) * (1 - v) + (corners[3] * (1 - u) + corners[2] * u) * v;
}

// A block of cells, by the grid lines around it.
struct Region {
  int left, bottom, right, top;
};

class FaceBaker {
 public:
  FaceBaker(const Face& face, const LightField& light, float cellSize) : face(face), light(light) {
    const auto cellsBetween = [&](int a, int b, int c, int d) {
      const float length = std::max(Vector3::Distance(face.corners[a], face.corners[b]),
                                    Vector3::Distance(face.corners[c], face.corners[d]));
      return std::clamp(static_cast<int>(std::round(length / cellSize)), 1, kMaxCells);
    };
    columns = cellsBetween(0, 1, 3, 2);
    rows = cellsBetween(0, 3, 1, 2);
    grid.resize((columns + 1) * (rows + 1));
  }

  Patch Bake() && {
    Divide({0, 0, columns, rows});
    for (const Region& leaf : leaves) {
      AddVertex(leaf.left, leaf.bottom);
      AddVertex(leaf.right, leaf.bottom);
      AddVertex(leaf.right, leaf.top);
      AddVertex(leaf.left, leaf.top);
    }
    for (const Region& leaf : leaves) {
      Triangulate(leaf);
    }
    return std::move(patch);
  }

 private:
  struct GridPoint {
    std::optional<Color> light;
    int vertex = -1;
  };

  GridPoint& At(int x, int y) { return grid[y * (columns + 1) + x]; }
  Vector3 Position(float x, float y) const { return Blend(face.corners, x / columns, y / rows); }

  LightField::Points Corners(float left, float bottom, float right, float top) const {
    return {Position(left, bottom), Position(right, bottom), Position(right, top), Position(left, top)};
  }

  Color LightAt(int x, int y) {
    if (face.paint.glows) return Color::white;
    // The many tiny faces of props get one sample each.
    const bool tiny = columns == 1 && rows == 1;
    std::optional<Color>& known = tiny ? At(0, 0).light : At(x, y).light;
    if (!known) known = light.Measure(tiny ? Corners(0.2f, 0.2f, 0.8f, 0.8f) : SamplesAround(x, y), face.normal);
    return *known;
  }

  LightField::Points SamplesAround(int x, int y) const {
    constexpr float kInset = 0.05f;
    return Corners(std::max(x - kSampleSpread, kInset), std::max(y - kSampleSpread, kInset),
                   std::min(x + kSampleSpread, columns - kInset), std::min(y + kSampleSpread, rows - kInset));
  }

  std::array<Color, 4> CornerLight(const Region& region) {
    return {LightAt(region.left, region.bottom), LightAt(region.right, region.bottom),
            LightAt(region.right, region.top), LightAt(region.left, region.top)};
  }

  // Whether the corners alone give every sample taken within the region.
  bool IsEven(const Region& region) {
    const std::array<Color, 4> corners = CornerLight(region);
    for (int y = region.bottom; y <= region.top; ++y) {
      for (int x = region.left; x <= region.right; ++x) {
        if (!At(x, y).light) continue;
        const float u = static_cast<float>(x - region.left) / (region.right - region.left);
        const float v = static_cast<float>(y - region.bottom) / (region.top - region.bottom);
        const Color error = *At(x, y).light - Blend(corners, u, v);
        if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) > kTolerance) return false;
      }
    }
    return true;
  }

  bool ProbesEven(const Region& region) {
    for (const int y : {region.bottom, (region.bottom + region.top) / 2, region.top}) {
      for (const int x : {region.left, (region.left + region.right) / 2, region.right}) {
        LightAt(x, y);
      }
    }
    return IsEven(region);
  }

  // Answers whether the region became a single leaf.
  bool Divide(const Region& region) {
    if (light.IsBuried(Corners(region.left, region.bottom, region.right, region.top), face.normal)) return false;
    const int width = region.right - region.left;
    const int height = region.top - region.bottom;
    const int longest = std::max(width, height);
    if (longest > 1 && !(longest <= kProbedCells && ProbesEven(region))) {
      Region first = region;
      Region second = region;
      if (width >= height) {
        first.right = second.left = region.left + width / 2;
      } else {
        first.top = second.bottom = region.bottom + height / 2;
      }
      const bool firstWhole = Divide(first);
      const bool secondWhole = Divide(second);
      if (!firstWhole || !secondWhole || !IsEven(region)) return false;
      leaves.resize(leaves.size() - 2);
    }
    leaves.push_back(region);
    return true;
  }

  int AddVertex(float x, float y, Color lit) {
    patch.vertices.push_back({Position(x, y), Blend(face.uv, x / columns, y / rows), lit * face.paint.color});
    return static_cast<int>(patch.vertices.size()) - 1;
  }

  void AddVertex(int x, int y) {
    if (At(x, y).vertex < 0) At(x, y).vertex = AddVertex(x, y, LightAt(x, y));
  }

  // Takes in the corners of smaller neighbours along its edges, or cracks would show between them. The leaf is cut
  // along one diagonal, as a quad is, and each half is a strip between the two edges that meet at its third corner:
  // no triangle lies along one edge, and the outline's n corners give n - 2 triangles.
  void Triangulate(const Region& leaf) {
    outline.clear();
    int x = leaf.left;
    int y = leaf.bottom;
    const auto walkTo = [&](int& coordinate, int goal) {
      for (; coordinate != goal; coordinate += goal > coordinate ? 1 : -1) {
        if (At(x, y).vertex >= 0) outline.push_back(At(x, y).vertex);
      }
    };
    std::array<int, 4> corners{};  // Their places in the outline, anticlockwise from the bottom left.
    corners[0] = 0;
    walkTo(x, leaf.right);
    corners[1] = static_cast<int>(outline.size());
    walkTo(y, leaf.top);
    corners[2] = static_cast<int>(outline.size());
    walkTo(x, leaf.left);
    corners[3] = static_cast<int>(outline.size());
    walkTo(y, leaf.bottom);
    if (outline.size() == 4) return AddQuad();
    const int first = Contrast(corners[0], corners[2]) > Contrast(corners[1], corners[3]) ? 1 : 0;
    AddStrip(corners[first], corners[first + 1], corners[(first + 2) % 4]);
    AddStrip(corners[(first + 2) % 4], corners[(first + 3) % 4], corners[first]);
  }

  float Contrast(int a, int b) const {
    return std::abs(patch.vertices[outline[a]].color.grayscale() - patch.vertices[outline[b]].color.grayscale());
  }

  // The triangles of the outline from `from` on to `to`, whose corner `turn` lies between: a zigzag from the diagonal
  // towards `turn`, one edge's points on one side and the other's on the other.
  void AddStrip(int from, int turn, int to) {
    const int count = static_cast<int>(outline.size());
    const int forward = (turn - from + count) % count;  // Steps from `from` to `turn`, and from `to` back to it.
    const int backward = (to - turn + count) % count;
    int ahead = 0;  // Steps taken along each edge.
    int behind = 0;
    const auto point = [&](int start, int steps, int sign) {
      return outline[((start + sign * steps) % count + count) % count];
    };
    // Neither edge reaches the turn before the last triangle, which would lay a triangle along the other edge.
    while (ahead + behind < forward + backward - 1) {
      const bool mayStepAhead = ahead + 1 < forward || behind + 1 == backward;
      const bool mayStepBehind = behind + 1 < backward || ahead + 1 == forward;
      if (mayStepAhead && (!mayStepBehind || (ahead + 1) * backward <= (behind + 1) * forward)) {
        patch.triangles.insert(patch.triangles.end(),
                               {point(from, ahead, 1), point(from, ahead + 1, 1), point(to, behind, -1)});
        ++ahead;
      } else {
        patch.triangles.insert(patch.triangles.end(),
                               {point(from, ahead, 1), point(to, behind + 1, -1), point(to, behind, -1)});
        ++behind;
      }
    }
  }

  // The diagonal follows the edge of a shadow; across it, the edge would look like a saw.
  void AddQuad() {
    if (Contrast(0, 2) > Contrast(1, 3)) std::ranges::rotate(outline, outline.begin() + 1);
    patch.triangles.insert(patch.triangles.end(),
                           {outline[0], outline[1], outline[2], outline[0], outline[2], outline[3]});
  }

  const Face& face;
  const LightField& light;
  int columns = 1;
  int rows = 1;
  std::vector<GridPoint> grid;
  std::vector<Region> leaves;
  std::vector<int> outline;
  Patch patch;
};

}  // namespace

Patch BakeFace(const Face& face, const LightField& light, float cellSize) {
  return FaceBaker(face, light, cellSize).Bake();
}

}  // namespace quenzo::art
