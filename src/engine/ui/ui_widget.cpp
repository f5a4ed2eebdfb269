/*
 * Holds a widget's size, pivot and colour, and answers where it lies and whether it can be seen.
 * The stored size is only what was asked for; localSize resolves it through the natural size and
 * the aspect ratio, and the other measures build on that. Setters that affect the geometry raise
 * `changed_`, while position and alpha leave it alone. Anchors arrive through MoveTo, which turns
 * a rectangle in the parent's space into a size and a pivot position.
 */
#include "engine/ui/ui_widget.h"

#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {
namespace {

// A size of 0 stands for the natural size, so nothing shrinks that far.
constexpr float kSmallestSide = 0.01f;

}  // namespace

QUENZO_REGISTER(UIWidget);

void UIWidget::Describe(Schema<UIWidget>& schema) {
  schema.Extends<UIRect>()
      .Field("size", &UIWidget::size_)
      .Field("pivot", &UIWidget::pivot_)
      .Field("color", &UIWidget::color_)
      .Field("keepAspectRatio", &UIWidget::keepAspectRatio)
      .Field("aspectRatio", &UIWidget::aspectRatio)
      .Cloned(&UIWidget::drawRegion_);
}

std::vector<Ref<UIWidget>> UIWidget::InDrawOrder() {
  UIScene& scene = UIScene::Shared();
  // The order and the nodes are read only after the refresh; nodes without a widget are passed
  // over.
  scene.Refresh();
  std::vector<Ref<UIWidget>> widgets;
  for (const int index : scene.drawOrder()) {
    if (const Ref<UIWidget>& widget = scene.nodes()[index].widget) widgets.push_back(widget);
  }
  return widgets;
}

Vector2 UIWidget::NaturalSize() const {
  return {};
}

Vector2 UIWidget::ResolveSize(Vector2 asked) const {
  if (asked.x > 0 && asked.y > 0) return asked;
  const Vector2 natural = NaturalSize();
  // Each axis is settled by itself: (120, 0) asked with a natural size of (64, 32) gives (120,
  // 32).
  return {asked.x > 0 ? asked.x : natural.x, asked.y > 0 ? asked.y : natural.y};
}

int UIWidget::width() const {
  return Mathf::RoundToInt(localSize().x);
}

int UIWidget::height() const {
  return Mathf::RoundToInt(localSize().y);
}

void UIWidget::set_width(int value) {
  const float side = std::max<float>(value, kSmallestSide);
  // When the height rules, localSize ignores the stored width, so the width is turned into a
  // height: 200 at a ratio of 2 stores 100, which reads back as 200.
  const bool followsHeight = keepAspectRatio == AspectRatioSource::BasedOnHeight && aspectRatio > 0;
  Resize({side, followsHeight ? side / aspectRatio : size_.y});
}

void UIWidget::set_height(int value) {
  const float side = std::max<float>(value, kSmallestSide);
  const bool followsWidth = keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0;
  Resize({followsWidth ? side * aspectRatio : size_.x, side});
}

void UIWidget::SetDimensions(int newWidth, int newHeight) {
  Resize({std::max<float>(newWidth, kSmallestSide), std::max<float>(newHeight, kSmallestSide)});
}

void UIWidget::MakePixelPerfect() {
  const Vector2 natural = NaturalSize();
  // A widget without a natural size keeps the one it has.
  if (natural.x > 0) Resize(natural);
}

void UIWidget::Resize(Vector2 size) {
  // Or-ed in, so that an equal size does not wipe out a change still waiting to be drawn.
  changed_ |= size != size_;
  size_ = size;
}

void UIWidget::set_pivot(Pivot value) {
  const Vector2 before = localRect().position();
  set_rawPivot(value);
  // Going from the centre to the bottom-left pivot of a 100x40 widget moves the local corner from
  // (-50, -20) to (0, 0), a shift of (-50, -20). Scaled and rotated into the parent's space, it is
  // added to the position to cancel the jump.
  const Vector2 shift = before - localRect().position();
  Transform& own = *transform();
  const Vector3 scaled = Vector3::Scale(own.localScale(), {shift.x, shift.y, 0});
  own.set_localPosition(own.localPosition() + own.localRotation() * scaled);
}

void UIWidget::set_rawPivot(Pivot value) {
  Change(pivot_, value);
}

Color UIWidget::color() const {
  return color_.value ? *color_.value : NaturalColor();
}

void UIWidget::set_color(Color value) {
  // The quads carry the tint without alpha, so a change of alpha alone needs no new geometry.
  changed_ |= value.WithAlpha(1) != tint();
  color_.value = value;
}

void UIWidget::set_alpha(float value) {
  // On a widget without a colour of its own this stores the natural colour, which it no longer
  // follows afterwards.
  color_.value = color().WithAlpha(value);
}

void UIWidget::set_drawRegion(Vector4 region) {
  Change(drawRegion_, region);
}

Rect UIWidget::drawnRect() const {
  const Rect whole = localRect();
  // The region holds shares of the whole: (0, 0, 0.25, 1) on a centred widget 200 wide draws x
  // from -100 to -50.
  return Rect::MinMaxRect(whole.x + whole.width * drawRegion_.x, whole.y + whole.height * drawRegion_.y,
                          whole.x + whole.width * drawRegion_.z, whole.y + whole.height * drawRegion_.w);
}

Vector3 UIWidget::localCenter() const {
  const Vector2 center = localRect().center();
  return {center.x, center.y, 0};
}

Vector3 UIWidget::worldCenter() const {
  return transform()->TransformPoint(localCenter());
}

Bounds UIWidget::CalculateBounds(Ref<Transform> relativeTo) const {
  // Null means the widget's own space here, whereas RectIn would take it as world space.
  const Rect box = relativeTo ? RectIn(relativeTo) : localRect();
  return Bounds::FromMinMax({box.xMin(), box.yMin(), 0}, {box.xMax(), box.yMax(), 0});
}

bool UIWidget::Contains(Vector3 worldPoint) const {
  const Vector3 local = transform()->InverseTransformPoint(worldPoint);
  return localRect().Contains({local.x, local.y});
}

Ref<UIPanel> UIWidget::panel() const {
  return UIPanel::Find(transform());
}

bool UIWidget::isVisible() const {
  if (!isActiveAndEnabled() || finalAlpha() < kInvisibleAlpha) return false;
  const Ref<UIPanel> around = panel();
  return !around || around->IsVisible(const_cast<UIWidget*>(this));
}

bool UIWidget::PaintsAt(Vector3 worldPoint) const {
  if (!isActiveAndEnabled()) return false;
  const std::optional<Rect> painted = paintedRect();
  if (!painted || painted->width <= 0 || painted->height <= 0) return false;
  const Vector3 local = transform()->InverseTransformPoint(worldPoint);
  if (!painted->Contains({local.x, local.y})) return false;
  const Vector3 scale = transform()->lossyScale();
  // The product is zero when either axis is flattened. The final alpha walks up the hierarchy, so
  // it is asked for only once the point is known to be inside.
  if (scale.x * scale.y == 0 || finalAlpha() < kInvisibleAlpha) return false;
  const Ref<UIPanel> around = panel();
  return !around || around->IsVisible(worldPoint);
}

Ref<Texture> UIWidget::DrawnTexture() const {
  return nullptr;
}

void UIWidget::MoveTo(const Rect& place) {
  // The size follows the anchors only on an axis with both edges anchored; otherwise the asked
  // size stays, with 0 still meaning natural.
  const bool stretchesX = anchors.left.active && anchors.right.active;
  const bool stretchesY = anchors.bottom.active && anchors.top.active;
  Resize({stretchesX ? std::max(place.width, kSmallestSide) : size_.x,
          stretchesY ? std::max(place.height, kSmallestSide) : size_.y});
  // The position is that of the pivot: a place at (10, 20) sized 100x40 puts a centred pivot at
  // (60, 40). Depth along z is kept.
  const Vector2 position = place.position() + Vector2::Scale(place.size(), pivotOffset());
  transform()->set_localPosition({position.x, position.y, transform()->localPosition().z});
}

}  // namespace quenzo
