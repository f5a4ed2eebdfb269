#include "game/match/touch/screen_rect.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

namespace {

// The camera that paints the object: that of the interface root holding it where the root has one for its layer (the
// match's HUD has its own, far from the others'), else the frontmost interface camera that sees the layer.
Ref<Camera> PaintingCameraOf(const GameObject& object) {
  const Ref<UIRoot> root = object.GetComponentInParent<UIRoot>();
  if (Ref<Camera> own = root ? root->GetComponentInChildren<Camera>() : nullptr; own && own->Sees(object.layer()))
    return own;
  const Ref<UICamera> events = UICamera::FindCameraForLayer(object.layer());
  return events ? events->cachedCamera() : nullptr;
}

}  // namespace

Rect ScreenRectOf(const Ref<GameObject>& object) {
  if (!object) return {};
  const Ref<UIWidget> widget = object->GetComponent<UIWidget>();
  const Ref<Camera> camera = widget ? PaintingCameraOf(*object) : nullptr;
  if (!camera) return {};
  Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector2 high = -low;
  for (const Vector3& corner : widget->worldCorners()) {
    const Vector3 point = camera->WorldToScreenPoint(corner);
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace quenzo
