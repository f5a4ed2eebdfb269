#include "game/menus/popups/notice_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quenzo {
namespace {

// Kept clear between a notice and a control or the screen's edge.
constexpr float kClearance = 8;
// How far each try lowers the notice.
constexpr float kStep = 8;

struct Span {
  float from;
  float to;
};

// What of the row between `bottom` and `top` no control reaches into, as spans across the screen.
std::vector<Span> FreeSpans(float left, float right, float bottom, float top, const std::vector<Rect>& controls) {
  std::vector<Span> taken;
  for (const Rect& control : controls) {
    if (control.yMax() <= bottom || control.yMin() >= top) continue;
    taken.push_back({control.xMin() - kClearance, control.xMax() + kClearance});
  }
  std::ranges::sort(taken, {}, &Span::from);
  std::vector<Span> free;
  float at = left;
  for (const Span& span : taken) {
    if (span.from > at) free.push_back({at, std::min(span.from, right)});
    at = std::max(at, span.to);
    if (at >= right) break;
  }
  if (at < right) free.push_back({at, right});
  return free;
}

}  // namespace

NoticePlace PlaceNotice(float screenWidth, float screenHeight, float width, float narrowest, float height,
                        const std::vector<Rect>& controls) {
  const float left = -screenWidth / 2 + kClearance;
  const float right = screenWidth / 2 - kClearance;
  const float top = screenHeight / 2;
  narrowest = std::min(narrowest, width);
  for (float drop = 0; drop + height <= top; drop += kStep) {
    std::optional<NoticePlace> best;
    for (const Span& span :
         FreeSpans(left, right, top - drop - height - kClearance, top - drop + kClearance, controls)) {
      const float room = span.to - span.from;
      if (room < narrowest) continue;
      const float shown = std::min(width, room);
      // Worked out from either edge, the bounds of a notice that fills its span can cross by a rounding.
      const float lowest = span.from + shown / 2;
      const float x = std::clamp(0.f, lowest, std::max(lowest, span.to - shown / 2));
      if (!best || std::abs(x) < std::abs(best->x)) best = NoticePlace{x, drop, shown};
    }
    if (best) return *best;
  }
  return {0, 0, width, false};
}

}  // namespace quenzo
