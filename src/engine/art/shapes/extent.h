#pragma once

#include <vector>

#include "engine/base/math.h"

namespace quenzo::art {

// An axis-aligned block between two corners. The default one is empty.
struct Extent {
  Vector3 Size() const { return max - min; }
  Vector3 Centre() const { return (min + max) * 0.5f; }
  void Include(Vector3 point);
  Extent Grown(Vector3 margin) const { return {min - margin, max + margin}; }
  bool Overlaps(const Extent& other) const;
  // This block between `from` and `to` on one axis.
  Extent Slice(int axis, float from, float to) const;

  Vector3 min = Vector3(1e9f, 1e9f, 1e9f);
  Vector3 max = Vector3(-1e9f, -1e9f, -1e9f);
};

// What is left of the blocks once the hole is cut out of them.
std::vector<Extent> Subtract(const std::vector<Extent>& blocks, const Extent& hole);

}  // namespace quenzo::art
