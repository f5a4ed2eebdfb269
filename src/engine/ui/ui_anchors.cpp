/*
 * Reads anchors from content and fits rectangles to them. Parse looks up a side name, spreads its
 * margins to four and ties each axis on its own; FromContent also accepts a map of single points.
 * Place then solves both axes with the same rules, from the target's span and the points that are
 * active.
 */
#include "engine/ui/ui_anchors.h"

#include "engine/base/content_node.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

// How one axis holds on to the target: Low is left or bottom, High is right or top, Both
// stretches, and Free leaves the axis alone.
enum class Tie { Free, Low, Middle, High, Both };

struct Side {
  std::string_view name;
  Tie x;
  Tie y;
};

constexpr Side kSides[] = {
    {"top-left", Tie::Low, Tie::High},   {"top", Tie::Middle, Tie::High},      {"top-right", Tie::High, Tie::High},
    {"left", Tie::Low, Tie::Middle},     {"center", Tie::Middle, Tie::Middle}, {"right", Tie::High, Tie::Middle},
    {"bottom-left", Tie::Low, Tie::Low}, {"bottom", Tie::Middle, Tie::Low},    {"bottom-right", Tie::High, Tie::Low},
    {"fill", Tie::Both, Tie::Both},      {"top-fill", Tie::Both, Tie::High},   {"bottom-fill", Tie::Both, Tie::Low},
    {"left-fill", Tie::Low, Tie::Both},  {"right-fill", Tie::High, Tie::Both}, {"wide", Tie::Both, Tie::Free},
    {"tall", Tie::Free, Tie::Both},      {"none", Tie::Free, Tie::Free}};

struct Span {
  float start = 0;
  float length = 0;
};

// Margins point inwards, so the high one is negated. A centred axis has no edge to keep away from
// and takes the low margin as its offset from the middle.
void TieAxis(Tie tie, float lowMargin, float highMargin, AnchorPoint& low, AnchorPoint& middle, AnchorPoint& high) {
  if (tie == Tie::Low || tie == Tie::Both) low.Set(0, lowMargin);
  if (tie == Tie::High || tie == Tie::Both) high.Set(1, -highMargin);
  if (tie == Tie::Middle) middle.Set(0.5f, lowMargin);
}

// Two active edges set the length, and one edge or the middle keeps the rectangle's own. With a
// target from 0 to 100 and margins of 8, the result starts at 8 and is 84 long. Margins that would
// cross give length 0.
Span PlaceAxis(Span own, Span target, const AnchorPoint& low, const AnchorPoint& middle, const AnchorPoint& high) {
  const auto at = [target](const AnchorPoint& point) {
    return target.start + target.length * point.relative + point.absolute;
  };
  if (low.active && high.active) return {at(low), std::max(0.0f, at(high) - at(low))};
  if (low.active) return {at(low), own.length};
  if (high.active) return {at(high) - own.length, own.length};
  if (middle.active) return {at(middle) - own.length / 2, own.length};
  return own;
}

// The first number is a share of the target's length, the second an offset in units. A missing
// node leaves the point inactive.
AnchorPoint ReadPoint(const ContentNode& node) {
  if (!node) return {};
  return {true, node[0].As<float>(), node[1].As<float>()};
}

}  // namespace

std::optional<UIAnchors> UIAnchors::Parse(std::string_view text) {
  const std::vector<std::string> words = Text::Split(text, ' ', Text::Empty::Remove);
  if (words.empty()) return std::nullopt;
  const Side* side = std::ranges::find(kSides, words.front(), &Side::name);
  if (side == std::end(kSides)) return std::nullopt;

  std::vector<float> margins;
  for (const std::string& word : std::span(words).subspan(1)) {
    const std::optional<float> margin = TryParse<float>(word);
    if (!margin) return std::nullopt;
    margins.push_back(*margin);
  }
  if (margins.size() == 1) {
    // A single margin is not an offset along a centred axis: "top 20" stays in the middle.
    margins = {side->x == Tie::Middle ? 0 : margins[0], side->y == Tie::Middle ? 0 : margins[0]};
  }
  if (margins.empty()) margins = {0, 0};
  // The order is left, top, right, bottom, so a pair means horizontal and vertical: "top-left 20
  // 16" ties the left edge at 20 and the top at -16.
  if (margins.size() == 2) margins = {margins[0], margins[1], margins[0], margins[1]};
  if (margins.size() != 4) return std::nullopt;

  UIAnchors anchors;
  TieAxis(side->x, margins[0], margins[2], anchors.left, anchors.centerX, anchors.right);
  // Since y points up, the bottom margin is the low one.
  TieAxis(side->y, margins[3], margins[1], anchors.bottom, anchors.centerY, anchors.top);
  return anchors;
}

UIAnchors UIAnchors::FromContent(const ContentNode& node) {
  if (!node) return {};
  if (node.IsMap()) {
    node.AllowKeys({"left", "right", "bottom", "top", "x", "y"});
    return {ReadPoint(node["left"]), ReadPoint(node["right"]), ReadPoint(node["bottom"]),
            ReadPoint(node["top"]),  ReadPoint(node["x"]),     ReadPoint(node["y"])};
  }
  const std::optional<UIAnchors> anchors = Parse(node.Text());
  if (!anchors) node.Fail("expected an anchor such as 'top-left 20 16' or 'fill 8'");
  return *anchors;
}

bool UIAnchors::Any() const {
  return left.active || right.active || bottom.active || top.active || centerX.active || centerY.active;
}

// An axis without active points returns the rectangle's own position and length.
Rect UIAnchors::Place(const Rect& own, const Rect& target) const {
  const Span x = PlaceAxis({own.x, own.width}, {target.x, target.width}, left, centerX, right);
  const Span y = PlaceAxis({own.y, own.height}, {target.y, target.height}, bottom, centerY, top);
  return {x.start, y.start, x.length, y.length};
}

}  // namespace quenzo
