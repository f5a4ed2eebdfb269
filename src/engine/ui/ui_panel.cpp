/*
 * Works out a panel's window and answers questions about it. The view size and centre give the
 * area that children are anchored to, and adding the clip offset gives the window itself, which
 * visibility and scroll limits are tested against. Visibility is passed on upwards, so a point or
 * widget must get past each enabled clipping panel on the way.
 */
#include "engine/ui/ui_panel.h"

#include "engine/render/screen.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

// Content larger than the window must cover it; smaller content must lie inside it.
float ConstrainAxis(float min, float max, float windowMin, float windowMax) {
  const float toLowEdge = windowMin - min;
  const float toHighEdge = windowMax - max;
  // Content 50..350 in a window 0..100 has distances -50 and -250, and moves by -50 to close the
  // gap on the left. Content 120..160 has -120 and -60, and moves by -60 to end at the right edge.
  // Sorting the two distances keeps the clamp's bounds in order in both cases.
  return std::clamp(0.0f, std::min(toLowEdge, toHighEdge), std::max(toLowEdge, toHighEdge));
}

}  // namespace

QUENZO_REGISTER(UIPanel);

void UIPanel::Describe(Schema<UIPanel>& schema) {
  schema.Extends<UIRect>()
      .Field("alpha", &UIPanel::alpha_)
      .Field("size", &UIPanel::size_)
      .Field("center", &UIPanel::clipCenter_)
      .Field("clipping", &UIPanel::clipping_)
      .Field("clipOffset", &UIPanel::clipOffset_)
      .Field("clipSoftness", &UIPanel::clipSoftness_)
      .Method("Refresh", &UIPanel::Refresh);
}

Ref<UIPanel> UIPanel::Find(Ref<Transform> transform) {
  for (; transform; transform = transform->parent()) {
    const Ref<UIPanel> panel = transform->GetComponent<UIPanel>();
    // A disabled panel is passed over and the climb goes on.
    if (panel && panel->enabled()) return panel;
  }
  return nullptr;
}

void UIPanel::set_alpha(float value) {
  alpha_ = Mathf::Clamp01(value);
}

UIPanel::Clipping UIPanel::clipping() const {
  // An explicit setting wins, even None on a panel with a size.
  return clipping_.value_or(size_.x > 0 || size_.y > 0 || isAnchored() ? Clipping::SoftClip : Clipping::None);
}

void UIPanel::set_baseClipRegion(Vector4 region) {
  clipCenter_ = {region.x, region.y};
  size_ = {region.z, region.w};
}

Vector4 UIPanel::finalClipRegion() const {
  const Rect window = localRect();
  return {window.center().x, window.center().y, window.width, window.height};
}

Vector2 UIPanel::GetViewSize() const {
  // A size on one axis is enough for both to be used as they are; the root's view, and then the
  // screen, serve only a panel with neither.
  if (size_.x > 0 || size_.y > 0) return size_;
  const Ref<UIRoot> top = root();
  return top ? top->viewSize() : Vector2(Screen::width(), Screen::height());
}

// Without the offset, so that anchored content scrolls instead of sticking to the window.
Rect UIPanel::childArea() const {
  const Vector2 size = GetViewSize();
  return {clipCenter_ - size / 2, size};
}

Rect UIPanel::localRect() const {
  const Rect area = childArea();
  return {area.position() + clipOffset_, area.size()};
}

// The transform is left to scrolling, and to code that resets a list by putting it back.
void UIPanel::MoveTo(const Rect& place) {
  const Vector3 position = transform()->localPosition();
  size_ = place.size();
  // The window's centre in the parent is position + centre + offset, solved here for the centre.
  // With a place centred at x 100, a list scrolled to 30 and an offset of -30, the two cancel and
  // the centre is 100.
  clipCenter_ = place.center() - Vector2(position.x, position.y) - clipOffset_;
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
  if (hasClipping() && !RectIn(nullptr).Contains({worldPoint.x, worldPoint.y})) return false;
  // The search starts at the parent, since from here it could find this same panel and never end.
  const Ref<UIPanel> above = Find(transform()->parent());
  return !above || above->IsVisible(worldPoint);
}

bool UIPanel::IsVisible(Ref<UIWidget> widget) const {
  // An overlap of the boxes in world space is enough, so a widget that is partly cut off still
  // counts as visible.
  if (hasClipping() && !RectIn(nullptr).Overlaps(widget->RectIn(nullptr))) return false;
  const Ref<UIPanel> above = Find(transform()->parent());
  return !above || above->IsVisible(widget);
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  const Rect window = localRect();
  // The margin narrows the window on both sides: 0..100 with a softness of 10 is treated as
  // 10..90.
  const Vector2 low = window.min() + clipSoftness_;
  const Vector2 high = window.max() - clipSoftness_;
  return {ConstrainAxis(min.x, max.x, low.x, high.x), ConstrainAxis(min.y, max.y, low.y, high.y), 0};
}

void UIPanel::Refresh() {
  // Works on the shared scene and not on this panel alone.
  UIScene::Shared().UpdateAnchors();
}

void UIPanel::SetDirty() {
  for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>()) {
    widget->MarkAsChanged();
  }
}

}  // namespace quenzo
