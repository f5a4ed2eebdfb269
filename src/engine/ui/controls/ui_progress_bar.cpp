/*
 * Turns a value from 0 to 1 into a fill amount or drawn part of the foreground, and a thumb
 * position along it. Set stores the value and, if the snapped result differs, redraws through
 * ForceUpdate and announces it; LateUpdate redraws when the track has changed its shape. ValueAt
 * goes the other way, from a point to a value.
 */
#include "engine/ui/controls/ui_progress_bar.h"

#include "engine/ui/ui_basic_sprite.h"

namespace quenzo {
namespace {

// A span no longer than this counts as empty and hides the foreground.
constexpr float kEmptySpan = 0.001f;

}  // namespace

QUENZO_REGISTER(UIProgressBar);

void UIProgressBar::Describe(Schema<UIProgressBar>& schema) {
  schema.Field("value", &UIProgressBar::rawValue)
      .Field("onChange", &UIProgressBar::onChange)
      .Field("foregroundWidget", &UIProgressBar::foregroundWidget)
      .Field("backgroundWidget", &UIProgressBar::backgroundWidget)
      .Field("thumb", &UIProgressBar::thumb)
      .Field("fillDirection", &UIProgressBar::fillDirection)
      .Field("numberOfSteps", &UIProgressBar::numberOfSteps);
}

// Snapping happens on reading, and `rawValue` keeps the exact number. With 5 steps there are 4
// gaps: 0.6 * 4 = 2.4 rounds to 2, which gives 0.5.
float UIProgressBar::value() const {
  if (numberOfSteps < 2) return rawValue;
  const auto gaps = static_cast<float>(numberOfSteps - 1);
  return Mathf::Round(rawValue * gaps) / gaps;
}

void UIProgressBar::Set(float newValue, bool notify) {
  const float before = value();
  // NaN is caught first, since it would pass through the comparisons of a clamp.
  rawValue = std::isnan(newValue) ? 0 : Mathf::Clamp01(newValue);
  // Snapped values are compared: with 5 steps, going from 0.5 to 0.6 redraws and announces
  // nothing.
  if (value() == before) return;
  ForceUpdate();
  if (started && notify) Announce();
}

float UIProgressBar::alpha() const {
  if (const Ref<UIWidget> whole = GetComponent<UIWidget>()) return whole->alpha();
  return foregroundWidget ? foregroundWidget->alpha() : 1;
}

void UIProgressBar::set_alpha(float alpha) {
  if (const Ref<UIWidget> whole = GetComponent<UIWidget>()) return whole->set_alpha(alpha);
  const Ref<UIWidget> thumbWidget = thumb ? thumb->GetComponent<UIWidget>() : nullptr;
  for (const Ref<UIWidget>& widget : {foregroundWidget, backgroundWidget, thumbWidget}) {
    if (widget) widget->set_alpha(alpha);
  }
}

bool UIProgressBar::IsHorizontal() const {
  return fillDirection == UIBarDirection::LeftToRight || fillDirection == UIBarDirection::RightToLeft;
}

bool UIProgressBar::IsInverted() const {
  return fillDirection == UIBarDirection::RightToLeft || fillDirection == UIBarDirection::TopToBottom;
}

void UIProgressBar::ForceUpdate() {
  const Ref<UIBasicSprite> picture = foregroundWidget.As<UIBasicSprite>();
  if (picture && picture->type() == UISpriteType::Filled) {
    picture->set_fillAmount(value());
  } else {
    ShowSpan(0, value());
  }
  PlaceThumb(value());
}

void UIProgressBar::ShowSpan(float from, float to) {
  if (!foregroundWidget) return;
  // An inverted bar is measured from its far end: a value of 0.3 draws the part from 0.7 to 1.
  const float low = IsInverted() ? 1 - to : from;
  const float high = IsInverted() ? 1 - from : to;
  foregroundWidget->set_drawRegion(IsHorizontal() ? Vector4(low, 0, high, 1) : Vector4(0, low, 1, high));
  // A sliced sprite would still show its ends.
  foregroundWidget->set_enabled(to - from > kEmptySpan);
}

// Uses the track's middle across the bar and the value along it, then goes through world space, as
// the thumb may have another parent than the foreground.
void UIProgressBar::PlaceThumb(float at) {
  if (!thumb || !foregroundWidget) return;
  const Rect track = foregroundWidget->localRect();
  const int axis = IsHorizontal() ? 0 : 1;
  Vector2 point = track.center();
  point[axis] = Mathf::Lerp(track.min()[axis], track.max()[axis], IsInverted() ? 1 - at : at);
  thumb->set_position(foregroundWidget->transform()->TransformPoint(point));
}

// Undoes PlaceThumb, and needs a foreground. On a track from -100 to 100, a point at -50 gives 50
// / 200 = 0.25, or 0.75 when inverted. The length counts as at least 1, so that an empty track
// does not divide by zero.
float UIProgressBar::ValueAt(Vector3 localPoint) const {
  const Rect track = foregroundWidget->localRect();
  const int axis = IsHorizontal() ? 0 : 1;
  const float share = (localPoint[axis] - track.min()[axis]) / std::max(track.size()[axis], 1.0f);
  return IsInverted() ? 1 - share : share;
}

void UIProgressBar::Announce() {
  onChange.ExecuteAs(current, this);
}

void UIProgressBar::OnEnable() {
  ForceUpdate();
}

void UIProgressBar::Start() {
  // Set before Announce, so that a handler of the first announcement which changes the value is
  // announced as well.
  started = true;
  ForceUpdate();
  Announce();
}

// Anchors may stretch the track at any time.
void UIProgressBar::LateUpdate() {
  // Only the thumb depends on the track's size; the drawn part is given in shares of it.
  if (!thumb || !foregroundWidget) return;
  // Brings the rectangle up to date before it is compared.
  foregroundWidget->UpdateAnchors();
  const Rect track = foregroundWidget->localRect();
  if (std::exchange(shownTrack, track) != track) ForceUpdate();
}

}  // namespace quenzo
