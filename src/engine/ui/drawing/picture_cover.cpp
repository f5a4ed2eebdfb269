/*
 * Cuts a picture's quad into pieces and adds them to the geometry: nine cells that keep the
 * borders, repeated tiles, or a fan of triangles for a sector. Part and PointAt take the same
 * share of place and texels; Sliced cuts the two at different points, which is what stretches the
 * middle.
 */
#include "engine/ui/drawing/picture_cover.h"

namespace quenzo::PictureCover {
namespace {

// As a share of the borders. With less, a gradient through the middle would become a step.
constexpr float kLeastMiddle = 0.25f;
constexpr int kOctants = 8;
constexpr float kMostTilesAcross = 256;

Rect Share(const Rect& rect, Vector2 from, Vector2 to) {
  return {rect.position() + Vector2::Scale(rect.size(), from), Vector2::Scale(rect.size(), to - from)};
}

UIPoint PointAt(const UIQuad& quad, Vector2 share) {
  return {Share(quad.place, share, share).position(), Share(quad.uv, share, share).position(), quad.top};
}

// Where a ray from the middle of the unit square leaves it, `turns` clockwise from the top.
Vector2 OnSquare(float turns) {
  const Vector2 direction{std::sin(turns * 2 * Mathf::PI), std::cos(turns * 2 * Mathf::PI)};
  // Dividing by the larger component stretches the ray to the edge: 0.125 turns gives the corner
  // (1, 1).
  return Vector2{0.5f, 0.5f} + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace

UIQuad Part(const UIQuad& whole, Vector2 from, Vector2 to) {
  return {Share(whole.place, from, to), Share(whole.uv, from, to), whole.bottom, whole.top};
}

void Sliced(UIGeometry& geometry, const UIQuad& whole, Vector2 size, Vector4 border) {
  const Vector2 room = whole.place.size();
  // An empty room shows nothing, and the cuts below divide by it.
  if (room.x <= 0 || room.y <= 0) return;
  const Vector2 borders{border.x + border.z, border.y + border.w};
  const Vector2 needed = Vector2::Min(size, borders * (1 + kLeastMiddle));
  // A 100 by 100 picture with borders of 20 needs 50 each way. In a room of 25 by 100 the fit is
  // 0.5, so the borders shrink to 10 and the middle is 5 wide.
  const float fit = 1 / std::max({1.0f, needed.x / room.x, needed.y / room.y});
  const auto cuts = [&](Vector2 extent, float scale) {
    return std::array<Vector2, 4>{{{0, 0},
                                   {border.x * scale / extent.x, border.y * scale / extent.y},
                                   {1 - border.z * scale / extent.x, 1 - border.w * scale / extent.y},
                                   {1, 1}}};
  };
  const auto placeCuts = cuts(room, fit);
  const auto uvCuts = cuts(size, 1);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Rect& rect, const std::array<Vector2, 4>& at) {
        return Share(rect, {at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
      };
      geometry.Add({cell(whole.place, placeCuts), cell(whole.uv, uvCuts), whole.bottom, whole.top});
    }
  }
}

void Tiled(UIGeometry& geometry, const UIQuad& whole, Vector2 size) {
  const Rect& area = whole.place;
  // A tiny or zero size still advances, so each loop ends after about 256 steps.
  const Vector2 step = Vector2::Max(size, area.size() / kMostTilesAcross);
  for (float y = 0; y < area.height; y += step.y) {
    for (float x = 0; x < area.width; x += step.x) {
      const UIQuad tile{{area.position() + Vector2{x, y}, step}, whole.uv, whole.bottom, whole.top};
      const Vector2 shown{std::min(1.0f, (area.width - x) / step.x), std::min(1.0f, (area.height - y) / step.y)};
      geometry.Add(Part(tile, {}, shown));
    }
  }
}

void Radial(UIGeometry& geometry, const UIQuad& whole, float amount, bool clockwise) {
  const float sense = clockwise ? 1 : -1;
  // With eighths, each triangle's outer edge lies along one side of the square and no corner is
  // cut off. An amount of 0.3 takes three, the last ending at 0.3, not 0.375.
  for (int octant = 0; octant < amount * kOctants; ++octant) {
    float from = sense * octant / kOctants;
    float to = sense * std::min(amount, (octant + 1.0f) / kOctants);
    // Keeps each triangle's points in clockwise order whichever way the sector grows.
    if (!clockwise) std::swap(from, to);
    geometry.AddTriangle(PointAt(whole, {0.5f, 0.5f}), PointAt(whole, OnSquare(from)), PointAt(whole, OnSquare(to)));
  }
}

}  // namespace quenzo::PictureCover
