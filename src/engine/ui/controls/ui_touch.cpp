#include "engine/ui/controls/ui_touch.h"

#include "engine/render/camera.h"

namespace quenzo {

std::optional<Vector3> PointOnPlane(const Ray& ray, Ref<Transform> transform) {
  // The plane of the object's own x and y, as its matrix places them: under a parent scaled unevenly, a turned object's
  // plane does not face along its rotation's forward.
  // An object scaled flat has no such plane, and keeps the one it faces.
  const Matrix4x4& toWorld = transform->localToWorldMatrix();
  const Vector3 across = Vector3::Cross(toWorld.MultiplyVector(Vector3::right), toWorld.MultiplyVector(Vector3::up));
  const float length = across.magnitude();
  const Vector3 normal = length > 0 ? across / length : transform->forward();
  const float approach = Vector3::Dot(normal, ray.direction);
  if (std::abs(approach) < kVectorEpsilon) return std::nullopt;
  return ray.GetPoint(Vector3::Dot(normal, transform->position() - ray.origin) / approach);
}

Vector3 UITouch::PointIn(Ref<GameObject> object) const {
  const std::optional<Vector3> point = PointOnPlane(pressedCam->ScreenPointToRay(pos), object->transform());
  return point ? object->transform()->InverseTransformPoint(*point) : Vector3::zero;
}

}  // namespace quenzo
