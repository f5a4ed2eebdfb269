/*
 * Builds wrapping, easing and angle helpers on the header's inline functions. The angle versions
 * turn the target into current plus DeltaAngle and pass it to the linear ones, so their results
 * are not wrapped back into 0 to 360.
 */
#include "engine/base/mathf.h"

#include <bit>

#include "engine/base/vector.h"

namespace quenzo::Mathf {

bool Approximately(float a, float b) {
  // The Epsilon term keeps the tolerance above zero, so that two zeros pass the strict comparison.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

int NextPowerOfTwo(int value) {
  return value <= 0 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

float Repeat(float t, float length) {
  // Floor rounds down, so -30 with length 360 gives -30 + 360 = 330.
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
  return length - Abs(Repeat(t, length * 2) - length);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 alongX(velocity, 0);
  const Vector3 result = Vector3::SmoothDamp({current, 0}, {target, 0}, alongX, smoothTime, maxSpeed, deltaTime);
  velocity = alongX.x;
  return result.x;
}

float DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace quenzo::Mathf
