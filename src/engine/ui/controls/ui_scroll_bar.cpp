/*
 * Maps the slider's value to the centre of a handle that stays wholly on the track, and maps the
 * finger's place back by the inverse, so drawing and dragging agree.
 */
#include "engine/ui/controls/ui_scroll_bar.h"

namespace quenzo {
namespace {

// However long the content, the handle stays large enough to see and to grab.
constexpr float kSmallestHandle = 0.1f;

}  // namespace

QUENZO_REGISTER(UIScrollBar);

void UIScrollBar::Describe(Schema<UIScrollBar>& schema) {
  schema.Extends<UISlider>().Field("barSize", &UIScrollBar::handleSize);
}

void UIScrollBar::set_barSize(float size) {
  handleSize = Mathf::Clamp(size, kSmallestHandle, 1.0f);
  ForceUpdate();
}

float UIScrollBar::HandleCenter() const {
  return Mathf::Lerp(handleSize / 2, 1 - handleSize / 2, value());
}

void UIScrollBar::ForceUpdate() {
  ShowSpan(HandleCenter() - handleSize / 2, HandleCenter() + handleSize / 2);
  PlaceThumb(HandleCenter());
}

void UIScrollBar::Grab(float at) {
  const float offset = at - HandleCenter();
  // A press on the handle keeps its distance from the centre, so the handle doesn't jump;
  // elsewhere the centre goes towards the finger.
  grabOffset = std::abs(offset) <= handleSize / 2 ? offset : 0;
  MoveTo(at);
}

void UIScrollBar::MoveTo(float at) {
  set_value(Mathf::InverseLerp(handleSize / 2, 1 - handleSize / 2, at - grabOffset));
}

}  // namespace quenzo
