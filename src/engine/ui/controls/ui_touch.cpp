#include "engine/ui/controls/ui_touch.h"

#include "engine/render/camera.h"

namespace quenzo {

std::optional<Vector3> PointOnPlane(const Ray& ray, Ref<Transform> transform) {
  const Vector3 normal = transform->forward();
  const float approach = Vector3::Dot(normal, ray.direction);
  if (std::abs(approach) < kVectorEpsilon) return std::nullopt;
  return ray.GetPoint(Vector3::Dot(normal, transform->position() - ray.origin) / approach);
}

Vector3 UITouch::PointIn(Ref<GameObject> object) const {
  const std::optional<Vector3> point = PointOnPlane(pressedCam->ScreenPointToRay(pos), object->transform());
  return point ? object->transform()->InverseTransformPoint(*point) : Vector3::zero;
}

}  // namespace quenzo
