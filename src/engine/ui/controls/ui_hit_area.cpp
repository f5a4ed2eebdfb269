#include "engine/ui/controls/ui_hit_area.h"

#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

// A held area grows by this share of its size, so that a button does not shrink away from under the finger.
constexpr float kHeldGrowth = 0.04f;

std::vector<Ref<UIHitArea>>& EnabledAreas() {
  static std::vector<Ref<UIHitArea>> areas;
  return areas;
}

// Of the size of the coordinates: what two ways of converting a point between spaces may differ by, many times over.
constexpr float kRoundingShare = 1e-4f;

Vector3 Abs(Vector3 value) {
  return {std::abs(value.x), std::abs(value.y), std::abs(value.z)};
}

Rect Grown(const Rect& rect, Vector2 margin) {
  return {rect.min() - margin, rect.size() + margin * 2};
}

}  // namespace

QUENZO_REGISTER(UIHitArea);

void UIHitArea::Describe(Schema<UIHitArea>& schema) {
  schema.Field("size", &UIHitArea::size)
      .Field("center", &UIHitArea::center)
      .Field("padding", &UIHitArea::padding)
      .Field("keepsDrags", &UIHitArea::keepsDrags);
}

Ref<UIHitArea> UIHitArea::Of(Ref<GameObject> object) {
  return object->GetOrAddComponent<UIHitArea>();
}

const std::vector<Ref<UIHitArea>>& UIHitArea::All() {
  return EnabledAreas();
}

void UIHitArea::OnEnable() {
  // Switched off and on again within a frame, as a list binds its rows afresh, the area was never off the screen.
  if (hiddenInFrame != Time::frameCount()) showing_ = ++showings;
  EnabledAreas().push_back(this);
}

void UIHitArea::OnDisable() {
  hiddenInFrame = Time::frameCount();
  std::erase(EnabledAreas(), Ref<UIHitArea>(this));
}

Ref<UIRect> UIHitArea::Shape() const {
  if (const Ref<UIWidget> widget = GetComponent<UIWidget>()) return widget;
  return GetComponentInChildren<UIRect>();
}

Rect UIHitArea::AreaOf(Ref<UIRect> shape) const {
  Rect area(center - size / 2, size);
  if (size == Vector2::zero && shape) {
    area = shape->transform() == transform() ? shape->localRect() : shape->RectIn(transform());
  }
  return Grown(area, Vector2::one * padding);
}

Vector3 UIHitArea::WorldPoint(Vector2 share) const {
  const Rect area = AreaOf(Shape());
  return transform()->TransformPoint(area.min() + Vector2::Scale(area.size(), share));
}

bool UIHitArea::MayHold(const Rect& area, Vector3 worldPoint) const {
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  Vector3 low = toWorld.MultiplyPoint3x4({area.xMin(), area.yMin(), 0});
  Vector3 high = low;
  for (const Vector2 corner : {Vector2(area.xMax(), area.yMin()), Vector2(area.xMin(), area.yMax()), area.max()}) {
    const Vector3 placed = toWorld.MultiplyPoint3x4({corner.x, corner.y, 0});
    low = Vector3::Min(low, placed);
    high = Vector3::Max(high, placed);
  }
  // Grown by far more than the rounding of either way between the spaces, so that only a clear miss is told.
  const Vector3 reach = Vector3::Max(Vector3::Max(Abs(low), Abs(high)), Abs(worldPoint)) + (high - low);
  const float margin = kRoundingShare * std::max({reach.x, reach.y, reach.z});
  return worldPoint.x >= low.x - margin && worldPoint.x <= high.x + margin && worldPoint.y >= low.y - margin &&
         worldPoint.y <= high.y + margin && worldPoint.z >= low.z - margin && worldPoint.z <= high.z + margin;
}

std::optional<UIHitArea::Hit> UIHitArea::Raycast(const Ray& ray) const {
  const Ref<UIRect> shape = Shape();
  const std::optional<Vector3> point = Meet(ray, shape);
  if (!point || shape->finalAlpha() < UIWidget::kInvisibleAlpha) return std::nullopt;
  const Ref<UIPanel> panel = UIPanel::Find(transform());
  if (panel && !panel->IsVisible(*point)) return std::nullopt;
  return Hit{*point, shape->raycastDepth()};
}

std::optional<Vector3> UIHitArea::Meet(const Ray& ray, const Ref<UIRect>& shape) const {
  const Vector3 scale = transform()->lossyScale();
  if (!shape || !shape->enabled() || scale.x * scale.y == 0) return std::nullopt;
  const std::optional<Vector3> point = PointOnPlane(ray, transform());
  if (!point) return std::nullopt;
  Rect area = AreaOf(shape);
  if (UICamera::IsPressed(gameObject())) area = Grown(area, area.size() * kHeldGrowth);
  // Most areas lie far from the point: the box around their corners in the world tells so without taking the point
  // back through every transform above.
  if (!MayHold(area, *point)) return std::nullopt;
  if (!area.Contains(transform()->InverseTransformPoint(*point))) return std::nullopt;
  return point;
}

}  // namespace quenzo
