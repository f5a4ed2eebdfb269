/*
 * Cuts holes out of blocks: Subtract passes on a block that Overlaps rules out and splits the
 * others with Slice.
 */
#include "engine/art/shapes/extent.h"

namespace quenzo::art {
namespace {

constexpr float kSliver = 1e-4f;

}  // namespace

void Extent::Include(Vector3 point) {
  min = Vector3::Min(min, point);
  max = Vector3::Max(max, point);
}

bool Extent::Overlaps(const Extent& other) const {
  for (int axis = 0; axis < 3; ++axis) {
    // Blocks that only touch, or overlap by less than a sliver, do not count.
    if (other.min[axis] >= max[axis] - kSliver || other.max[axis] <= min[axis] + kSliver) return false;
  }
  return true;
}

Extent Extent::Slice(int axis, float from, float to) const {
  Extent slice = *this;
  slice.min[axis] = from;
  slice.max[axis] = to;
  return slice;
}

std::vector<Extent> Subtract(const std::vector<Extent>& blocks, const Extent& hole) {
  std::vector<Extent> pieces;
  for (Extent rest : blocks) {
    if (!rest.Overlaps(hole)) {
      pieces.push_back(rest);
      continue;
    }
    // Each pass narrows `rest` to the hole's range, so pieces never overlap. Height comes last: a
    // door in mid-wall leaves two full-height pieces and one lintel.
    for (const int axis : {0, 2, 1}) {
      const float from = std::max(rest.min[axis], hole.min[axis]);
      const float to = std::min(rest.max[axis], hole.max[axis]);
      if (from > rest.min[axis] + kSliver) pieces.push_back(rest.Slice(axis, rest.min[axis], from));
      if (to < rest.max[axis] - kSliver) pieces.push_back(rest.Slice(axis, to, rest.max[axis]));
      rest = rest.Slice(axis, from, to);
    }
  }
  return pieces;
}

}  // namespace quenzo::art
