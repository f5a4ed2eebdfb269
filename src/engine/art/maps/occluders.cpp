/*
 * Answers whether bodies block a ray and which of them lie near an area. An Occluder holds a
 * convex solid as the planes of its faces, and Occluders sorts them into a binary tree of boxes.
 * The tree lies in one array in depth-first order, so Blocks and FindWithin walk it with a plain
 * index: one step forward enters a branch, and `next` leaps over it.
 */
#include "engine/art/maps/occluders.h"

namespace quenzo::art {
namespace {

constexpr float kTolerance = 0.002f;

// Intersects the ray's spans between the three pairs of box planes. The min and max per axis sort
// out directions that run backwards. For a box from 2 to 4 along a ray, a reach of 2 does not
// count as crossing.
bool Crosses(const Extent& box, Vector3 origin, Vector3 inverse, float reach) {
  const Vector3 low = Vector3::Scale(box.min - origin, inverse);
  const Vector3 high = Vector3::Scale(box.max - origin, inverse);
  const float enter = std::max(std::max(std::min(low.x, high.x), std::min(low.y, high.y)), std::min(low.z, high.z));
  const float leave = std::min(std::min(std::max(low.x, high.x), std::max(low.y, high.y)), std::max(low.z, high.z));
  return enter <= leave && leave > 0 && enter < reach;
}

// Keeps a ray parallel to an axis from giving infinity, which would turn into NaN when multiplied
// by a zero offset.
float Inverse(float value) {
  return 1 / (std::abs(value) < 1e-9f ? 1e-9f : value);
}

}  // namespace

Occluder::Occluder(const Solid& solid) {
  for (const Face& face : solid.faces) {
    sides.push_back({face.normal, Vector3::Dot(face.normal, face.corners[0])});
    for (const Vector3 corner : face.corners) {
      extent.Include(corner);
      if (std::ranges::find(corners, corner) == corners.end()) corners.push_back(corner);
    }
  }
}

bool Occluder::Contains(Vector3 point) const {
  return std::ranges::all_of(
      sides, [&](const Side& side) { return Vector3::Dot(side.normal, point) <= side.offset + kTolerance; });
}

// Narrows the ray to the part behind all planes. For a slab from 2 to 5, a ray from 0 with reach
// 10 gets enter 2 and leave 5, so the answer is 2. An origin inside gives 0.
float Occluder::Distance(Vector3 origin, Vector3 direction, float reach) const {
  float enter = 0;
  float leave = reach;
  for (const Side& side : sides) {
    const float height = Vector3::Dot(side.normal, origin) - side.offset;
    const float climb = Vector3::Dot(side.normal, direction);
    // Outside this plane and not approaching it, the ray can never get in.
    if (height > 0 && climb >= 0) return reach;
    if (climb < 0) enter = std::max(enter, -height / climb);
    if (climb > 0) leave = std::min(leave, -height / climb);
    if (enter >= leave) return reach;
  }
  return enter;
}

bool Occluder::Rises(Vector3 point, Vector3 normal) const {
  return std::ranges::any_of(corners, [&](Vector3 corner) { return Vector3::Dot(corner - point, normal) > 0; });
}

Occluders::Occluders(std::vector<Occluder> all) : occluders(std::move(all)) {
  if (!occluders.empty()) Grow(0, static_cast<int>(occluders.size()));
}

void Occluders::Grow(int first, int end) {
  const size_t self = branches.size();
  Branch& branch = branches.emplace_back();
  Extent centres;
  for (int i = first; i < end; ++i) {
    branch.extent.Include(occluders[i].extent.min);
    branch.extent.Include(occluders[i].extent.max);
    centres.Include(occluders[i].extent.Centre());
  }
  if (end - first == 1) {
    branch.occluder = first;
  } else {
    const Vector3 spread = centres.Size();
    const int axis = spread.y > std::max(spread.x, spread.z) ? 1 : (spread.x > spread.z ? 0 : 2);
    const int middle = (first + end) / 2;
    // Only parts the range round its middle, without sorting it fully. Both halves are non-empty,
    // so the recursion ends at single occluders.
    std::ranges::nth_element(occluders.begin() + first, occluders.begin() + middle, occluders.begin() + end, {},
                             [axis](const Occluder& occluder) { return occluder.extent.Centre()[axis]; });
    Grow(first, middle);
    Grow(middle, end);
  }
  // Growing the halves may move the array, which leaves the `branch` reference dangling; hence the
  // access by index. The subtree ends where the array now ends.
  branches[self].next = static_cast<int>(branches.size());
}

bool Occluders::Blocks(Vector3 origin, Vector3 direction, float reach) const {
  const Vector3 inverse(Inverse(direction.x), Inverse(direction.y), Inverse(direction.z));
  for (size_t index = 0; index < branches.size();) {
    const Branch& branch = branches[index];
    const bool crossed = Crosses(branch.extent, origin, inverse, reach);
    index = crossed ? index + 1 : branch.next;
    if (!crossed || branch.occluder < 0) continue;
    if (occluders[branch.occluder].Distance(origin, direction, reach) < reach) return true;
  }
  return false;
}

// Compares boxes only, so a found body may still miss the area. The pointers lead into this
// object's own list.
void Occluders::FindWithin(const Extent& area, std::vector<const Occluder*>& found) const {
  found.clear();
  for (size_t index = 0; index < branches.size();) {
    const Branch& branch = branches[index];
    const bool touched = branch.extent.Overlaps(area);
    index = touched ? index + 1 : branch.next;
    if (touched && branch.occluder >= 0) found.push_back(&occluders[branch.occluder]);
  }
}

}  // namespace quenzo::art
