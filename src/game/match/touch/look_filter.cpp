#include "game/match/touch/look_filter.h"

#include "engine/render/screen.h"

namespace quenzo {

void LookFilter::Apply(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, float dx, float dy,
                       float sensitivity) {
  const float width = static_cast<float>(std::max(Screen::width(), 1));
  const Vector2 degrees = Vector2(dx, dy) * (sensitivity * 30 / width);
  if (yaw) yaw->Rotate(Vector3::up, degrees.x, Space::World);
  if (pitch) pitch->Rotate(Vector3::right, (invertPitch ? 1.f : -1.f) * degrees.y, Space::Self);
}

void DirectLookFilter::Process(float dx, float dy) {
  Vector2 movement(dx, dy);
  if (std::exchange(clampNext, false)) movement = Vector2::ClampMagnitude(movement, kMaxFirstDelta);
  delta += movement;
}

void DirectLookFilter::Reset() {
  ResetDelta();
  clampNext = false;
}

Vector2 DirectLookFilter::Consume() {
  return std::exchange(delta, Vector2::zero);
}

}  // namespace quenzo
