#include "game/match/touch/screen_rect.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

Rect ScreenRectOf(const Ref<GameObject>& object) {
  if (!object) return {};
  const Ref<UIWidget> widget = object->GetComponent<UIWidget>();
  const Ref<UICamera> events = widget ? UICamera::FindCameraForLayer(object->layer()) : nullptr;
  const Ref<Camera> camera = events ? events->cachedCamera() : nullptr;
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
