/*
 * Paints small pictures texel by texel. Access goes through At, which wraps coordinates, and the
 * patterns draw their randomness from Chance, a hash of place and seed, so the same calls give the
 * same picture. Patterns build on what is already there: Put lays colour over a texel and Shade
 * scales it, so the order of calls matters.
 */
#include "engine/art/pictures/canvas.h"

#include "engine/art/script/paint.h"
#include "engine/base/errors.h"

namespace quenzo::art {
namespace {

constexpr float kLitEdge = 1.1f;
constexpr float kShadedEdge = 0.92f;

// The remainder of a negative number is negative in C++, so the period is added once more: -1 with
// period 8 gives 7.
int Wrap(int value, int period) {
  return (value % period + period) % period;
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide) throw FormatError("impossible size");
  texels.resize(width * height);
}

Color& Canvas::At(int x, int y) {
  return texels[Wrap(y, height_) * width_ + Wrap(x, width_)];
}

void Canvas::Put(int x, int y, Color color) {
  Color& texel = At(x, y);
  // The new colour's weight is its share of the joint alpha. Half-opaque paint over an opaque
  // texel weighs 0.5; over a clear one it weighs 1, so the clear texel's colour does not show
  // through. Colours without alpha are stored as they are, which also avoids dividing 0 by 0.
  const float alpha = color.a + texel.a * (1 - color.a);
  texel = color.a <= 0 ? color : Color::Lerp(texel, color, color.a / alpha).WithAlpha(alpha);
}

void Canvas::Shade(int x, int y, float factor) {
  At(x, y) = Shaded(At(x, y), factor);
}

void Canvas::ForEach(const std::function<void(int, int)>& visit) const {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      visit(x, y);
    }
  }
}

float Canvas::Chance(int x, int y) const {
  uint32_t hash = x * 0x9E3779B1u + y * 0x85EBCA77u + seed * 0xC2B2AE3Du;
  hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
  hash = (hash ^ hash >> 12) * 0x297A2D39u;
  // A float holds 24 bits exactly, so the result stays below 1.
  return static_cast<float>(hash >> 8) / (1 << 24);
}

void Canvas::Noise(float amount, int blockWidth, int blockHeight) {
  // Texels of one block share a Chance, so they change alike; an amount of 0.1 gives factors from
  // 0.9 to 1.1.
  ForEach([&](int x, int y) { Shade(x, y, 1 + amount * (2 * Chance(x / blockWidth, y / blockHeight) - 1)); });
}

// Blends random values smoothly between the points of a coarse grid and paints where the blend is
// below a threshold. The grid has a whole number of cells and its far neighbours wrap, so the
// patches run on across the edges.
void Canvas::Blotches(Color color, float share, int size) {
  const int columns = std::max(1, width_ / size);
  const int rows = std::max(1, height_ / size);
  ForEach([&](int x, int y) {
    const float u = static_cast<float>(x * columns) / width_;
    const float v = static_cast<float>(y * rows) / height_;
    const auto row = [&](int index) {
      const int column = static_cast<int>(u);
      return std::lerp(Chance(column, index % rows), Chance((column + 1) % columns, index % rows), u - column);
    };
    const int below = static_cast<int>(v);
    if (std::lerp(row(below), row(below + 1), v - below) < 0.2f + 0.6f * share) Put(x, y, color);
  });
}

void Canvas::Blocks(int blockWidth, int blockHeight, int stagger, Color joint, float variation) {
  ForEach([&](int x, int y) {
    const int row = y / blockHeight;
    // Shifts odd rows before dividing into blocks, so joints and tones move together. With blocks
    // 8 wide and a stagger of 4, the joint of row 1 falls on x 4.
    const int shifted = Wrap(x + row % 2 * stagger, width_);
    const int u = shifted % blockWidth;
    const int v = y % blockHeight;
    if (u == 0 || v == 0) return Put(x, y, joint);
    const float bevel = v == blockHeight - 1 ? kLitEdge : (v == 1 || u == blockWidth - 1 ? kShadedEdge : 1);
    Shade(x, y, bevel * (1 + variation * (2 * Chance(shifted / blockWidth, row) - 1)));
  });
}

void Canvas::Stones(int size, Color joint, float variation) {
  const int columns = std::max(1, width_ / size);
  const int rows = std::max(1, height_ / size);
  // The stone that a texel belongs to is the one with the nearest centre.
  const auto stoneAt = [&](int x, int y) {
    const Vector2 point((Wrap(x, width_) + 0.5f) * columns / width_, (Wrap(y, height_) + 0.5f) * rows / height_);
    std::pair<float, int> nearest = {std::numeric_limits<float>::max(), 0};
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
      const int column = static_cast<int>(point.x) + neighbour % 3 - 1;
      const int row = static_cast<int>(point.y) + neighbour / 3 - 1;
      // The number is wrapped but the centre below is not, so a stone across the edge keeps its
      // identity and is still measured at its true distance.
      const int stone = Wrap(row, rows) * columns + Wrap(column, columns);
      const Vector2 centre(column + 0.15f + 0.7f * Chance(stone, 0), row + 0.15f + 0.7f * Chance(stone, 1));
      nearest = std::min(nearest, {(centre - point).sqrMagnitude(), stone});
    }
    return nearest.second;
  };
  ForEach([&](int x, int y) {
    const int stone = stoneAt(x, y);
    // Looks only to two sides, which keeps a joint one texel wide instead of two.
    if (stoneAt(x - 1, y) != stone || stoneAt(x, y - 1) != stone) return Put(x, y, joint);
    Shade(x, y, (stoneAt(x, y + 1) != stone ? kLitEdge : 1) * (1 + variation * (2 * Chance(stone, 2) - 1)));
  });
}

void Canvas::MirrorLeftHalf() {
  // The left half maps to itself, so copying in place reads no altered texel. In a width of 8, x 5
  // takes from x 2.
  ForEach([&](int x, int y) { At(x, y) = At(std::min(x, width_ - 1 - x), y); });
}

Image Canvas::ToImage() const {
  return {width_, height_, {texels.begin(), texels.end()}};
}

}  // namespace quenzo::art
