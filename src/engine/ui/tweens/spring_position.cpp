#include "engine/ui/tweens/spring_position.h"

namespace quenzo {

QUENZO_REGISTER(SpringPosition);

Vector3 SpringStep(Vector3 position, Vector3 target, float strength, float seconds) {
  constexpr float kArrivalDistance = 0.1f;
  const Vector3 remaining = (target - position) * std::exp(-strength * seconds);
  const Vector3 next = target - remaining;
  // Far from the origin, a weak spring's step can be too small for a float.
  const bool stalled = strength * seconds > 0 && next == position;
  return remaining.magnitude() < kArrivalDistance || stalled ? target : next;
}

void SpringPosition::Describe(Schema<SpringPosition>& schema) {
  schema.Field("target", &SpringPosition::target).Field("strength", &SpringPosition::strength);
}

void SpringPosition::Update() {
  const Vector3 before = transform()->localPosition();
  const Vector3 after = SpringStep(before, target, strength, Time::unscaledDeltaTime());
  Moving(after - before);
  transform()->set_localPosition(after);
  if (after != target) return;
  set_enabled(false);
  Arrived();
  // A copy, since the callback may begin another spring.
  if (const auto callback = onFinished) callback();
}

}  // namespace quenzo
