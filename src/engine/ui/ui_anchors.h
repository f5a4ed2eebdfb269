// How a rectangle is tied to the rectangle that holds it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace quenzo {

class ContentNode;

// A place along one axis of the target: a share of its extent (0 is its left or bottom) plus a distance.
struct AnchorPoint {
  bool active = false;
  float relative = 0;
  float absolute = 0;

  void Set(float share, float distance) { *this = {true, share, distance}; }
  bool operator==(const AnchorPoint&) const = default;
};

// On each axis, two tied edges stretch the rectangle; one tied edge, or the centre, only moves it.
struct UIAnchors {
  AnchorPoint left;
  AnchorPoint right;
  AnchorPoint bottom;
  AnchorPoint top;
  AnchorPoint centerX;
  AnchorPoint centerY;

  // Reads the short form, such as "top-left 20 16" or "fill 8" (see README.md).
  static std::optional<UIAnchors> Parse(std::string_view text);
  static UIAnchors FromContent(const ContentNode& node);

  bool Any() const;
  // Where a rectangle now at `own` belongs, given its target's rectangle in the same space.
  Rect Place(const Rect& own, const Rect& target) const;
  bool operator==(const UIAnchors&) const = default;
};

}  // namespace quenzo
