#pragma once

#include <string>
#include <vector>

#include "engine/base/vector.h"

namespace quenzo {

// Small vector and text helpers of the scene scripts.
class MathHelpers {
 public:
  // The point seen from above: (x, z).
  static Vector2 FlattenPoint(Vector3 v) { return {v.x, v.z}; }
  static std::vector<Vector2> Flatten(const std::vector<Vector3>& points);
  // From one range onto another, without clamping.
  static float Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) / (inMax - inMin) * (outMax - outMin) + outMin;
  }
  // Runs of white space and control characters become one space, and the ends are trimmed.
  static std::string CleanText(const std::string& text);
};

}  // namespace quenzo
