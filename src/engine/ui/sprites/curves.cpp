/*
 * Flattens Bezier curves by evaluating their polynomial at even steps of t, with a fixed number of
 * segments whatever the curve's size.
 */
#include "engine/ui/sprites/curves.h"

namespace quenzo {
namespace {

constexpr int kQuadraticSteps = 7;
constexpr int kCubicSteps = 10;

}  // namespace

void AppendQuadratic(std::vector<Vector2>& points, Vector2 control, Vector2 end) {
  // A copy, because push_back may move the storage that back() refers to.
  const Vector2 start = points.back();
  // Starts at 1, as the point for t = 0 is already in the list; the last step lands on the end
  // point.
  for (int step = 1; step <= kQuadraticSteps; ++step) {
    const float t = static_cast<float>(step) / kQuadraticSteps;
    const float u = 1 - t;
    points.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
  }
}

void AppendCubic(std::vector<Vector2>& points, Vector2 firstControl, Vector2 secondControl, Vector2 end) {
  const Vector2 start = points.back();
  for (int step = 1; step <= kCubicSteps; ++step) {
    const float t = static_cast<float>(step) / kCubicSteps;
    const float u = 1 - t;
    points.push_back(start * (u * u * u) + firstControl * (3 * u * u * t) + secondControl * (3 * u * t * t) +
                     end * (t * t * t));
  }
}

}  // namespace quenzo
