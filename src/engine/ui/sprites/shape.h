// The outlines that sprites are drawn from, each known by its signed distance: negative inside, positive outside.
// Coordinates are those of the recipe: interface units from the top-left corner, y down.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace quenzo {

struct Shape {
  std::function<float(Vector2)> distance;
  Rect bounds;

  // Reads a shape such as "circle" with its arguments (see README.md). Throws FormatError.
  static Shape Parse(const std::string& kind, std::span<const std::string> arguments);

  Shape United(const Shape& other) const;
  Shape Without(const Shape& other) const;
  Shape Within(const Shape& other) const;
  // Thicker by `amount` all round, which also rounds the corners.
  Shape Grown(float amount) const;
  // A band of `width` along the edge.
  Shape Stroked(float width) const;
  // Scaled about the origin, then moved.
  Shape Placed(Vector2 offset, float scale) const;
  // Clockwise.
  Shape Turned(Vector2 center, float degrees) const;
  // Together with its reflection in the vertical line at `x`.
  Shape Mirrored(float x) const;
  // Repeated `count` times round `center`.
  Shape Spun(Vector2 center, int count) const;
};

}  // namespace quenzo
