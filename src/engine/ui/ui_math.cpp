/*
 * Converts points, corners and rectangles between the local spaces of transforms, and measures the
 * box around a tree of widgets. A measurement walks the tree from the top down and converts the
 * corners of each rectangle it meets into the target space, growing one box. Every conversion ends
 * in ConvertPoint, which steps through parents one local pose at a time.
 */
#include "engine/ui/ui_math.h"

#include "engine/ui/ui_panel.h"

namespace quenzo::UIMath {
namespace {

struct Measurement {
  Ref<Transform> space;
  bool includeInactive = false;
  std::optional<Bounds> bounds;

  void Include(const UIRect& rect) {
    for (const Vector3 corner : Convert(rect.localCorners(), rect.transform(), space)) {
      // The first corner starts the box. Growing a default one instead would pull the origin into
      // every result.
      if (!bounds) bounds = Bounds(corner, Vector3::zero);
      bounds->Encapsulate(corner);
    }
  }

  void Visit(const Ref<Transform>& transform, bool isTop) {
    // The top is measured even when it is inactive itself. Checking each object's own flag is
    // enough below it, since the walk stops at the first inactive one.
    if (!isTop && !includeInactive && !transform->gameObject()->activeSelf()) return;
    const Ref<UIPanel> panel = isTop ? nullptr : transform->GetComponent<UIPanel>();
    // Returning here leaves out what lies inside the window, so content scrolled out of sight does
    // not enlarge the box. The top's own panel is ignored, which lets its content be measured.
    if (panel && panel->enabled() && panel->hasClipping()) return Include(*panel);
    if (const Ref<UIWidget> widget = transform->GetComponent<UIWidget>(); widget && widget->enabled()) Include(*widget);
    for (const Ref<Transform>& child : transform->liveChildren()) {
      Visit(child, false);
    }
  }
};

Vector3 IntoParent(const Transform& transform, Vector3 point) {
  return transform.localPosition() + transform.localRotation() * Vector3::Scale(transform.localScale(), point);
}

Vector3 OutOfParent(const Transform& transform, Vector3 point) {
  // Undoes IntoParent in reverse order: position, then rotation, then scale.
  const Vector3 turned = Quaternion::Inverse(transform.localRotation()) * (point - transform.localPosition());
  const Vector3 scale = transform.localScale();
  return {turned.x / scale.x, turned.y / scale.y, scale.z != 0 ? turned.z / scale.z : 0};
}

// Goes by local poses as far as the common ancestor. The answer is then exactly the same wherever that ancestor is
// moved or however it is scaled, which anchors rely on to stay at rest.
Vector3 ConvertPoint(Vector3 point, const Ref<Transform>& from, const Ref<Transform>& to) {
  if (from == to) return point;
  if (!to) return from->TransformPoint(point);
  // Between siblings A and B under P, the point first climbs from A into P, as B is not below A.
  // Now B is below P, so it steps down into B. A null `from` is the world, and only steps down.
  if (!from || to->IsChildOf(from)) return OutOfParent(*to, ConvertPoint(point, from, to->parent()));
  return ConvertPoint(IntoParent(*from, point), from->parent(), to);
}

}  // namespace

Bounds CalculateRelativeWidgetBounds(Ref<Transform> relativeTo, Ref<Transform> content, bool includeInactive) {
  Measurement measurement{relativeTo, includeInactive};
  if (content) measurement.Visit(content, true);
  return measurement.bounds.value_or(Bounds());
}

Bounds CalculateRelativeWidgetBounds(Ref<Transform> content, bool includeInactive) {
  return CalculateRelativeWidgetBounds(content, content, includeInactive);
}

Bounds CalculateAbsoluteWidgetBounds(Ref<Transform> content) {
  return CalculateRelativeWidgetBounds(nullptr, content, false);
}

Corners CornersOf(const Rect& rect) {
  return {Vector3{rect.xMin(), rect.yMin(), 0}, Vector3{rect.xMin(), rect.yMax(), 0},
          Vector3{rect.xMax(), rect.yMax(), 0}, Vector3{rect.xMax(), rect.yMin(), 0}};
}

// Turned corners need more room: a unit square at 45 degrees gets a box about 1.41 wide.
Rect BoxAround(const Corners& corners) {
  const auto [left, right] = std::ranges::minmax(corners, {}, &Vector3::x);
  const auto [bottom, top] = std::ranges::minmax(corners, {}, &Vector3::y);
  return Rect::MinMaxRect(left.x, bottom.y, right.x, top.y);
}

Corners Convert(Corners corners, const Ref<Transform>& from, const Ref<Transform>& to) {
  for (Vector3& corner : corners) {
    corner = ConvertPoint(corner, from, to);
  }
  return corners;
}

Rect Convert(const Rect& rect, const Ref<Transform>& from, const Ref<Transform>& to) {
  // Within one space the rectangle comes back untouched, with no rounding from a detour through
  // its corners.
  return from == to ? rect : BoxAround(Convert(CornersOf(rect), from, to));
}

}  // namespace quenzo::UIMath
