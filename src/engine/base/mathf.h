// Scalar maths in float, as the game does its arithmetic.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace quenzo::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180;
inline constexpr float Rad2Deg = 180 / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -Infinity;
// The smallest positive denormal, not the gap between 1 and the next float: adding it to 1 changes
// nothing.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Both arguments become their common type before they are compared, so Min(1, 2.5f) returns 1.0f.
// If either is NaN the test fails and b comes back; Max behaves the same way.
template <class A, class B, class T = std::common_type_t<A, B>>
constexpr T Min(A a, B b) {
  return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}
template <class A, class B, class T = std::common_type_t<A, B>>
constexpr T Max(A a, B b) {
  return static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}
// Unlike std::clamp, bounds in the wrong order are allowed: the lower one is tested first.
template <class V, class L, class H, class T = std::common_type_t<V, L, H>>
constexpr T Clamp(V value, L low, H high) {
  // With low 5 and high 1, a value of 3 gives 5 and a value of 7 gives 1. A NaN value fails both
  // tests and passes through.
  if (static_cast<T>(value) < static_cast<T>(low)) return static_cast<T>(low);
  if (static_cast<T>(value) > static_cast<T>(high)) return static_cast<T>(high);
  return static_cast<T>(value);
}
template <class T>
constexpr T Abs(T value) {
  return value < 0 ? -value : value;
}

constexpr float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}
// Zero counts as positive.
constexpr float Sign(float value) {
  return value >= 0 ? 1.0f : -1.0f;
}
constexpr float LerpUnclamped(float a, float b, float t) {
  // A t outside 0 to 1 extrapolates: from 10 to 20, t = 1.5 gives 25.
  return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}
constexpr float InverseLerp(float a, float b, float value) {
  // The equality test avoids dividing by zero. Descending ranges work too: from 20 to 10, the
  // value 15 gives -5 / -10 = 0.5.
  return a == b ? 0 : Clamp01((value - a) / (b - a));
}

inline float Sin(float radians) {
  return std::sin(radians);
}
inline float Cos(float radians) {
  return std::cos(radians);
}
inline float Tan(float radians) {
  return std::tan(radians);
}
inline float Asin(float value) {
  return std::asin(value);
}
// An argument outside -1 to 1 gives NaN, so a cosine that rounding may have pushed past 1 needs
// clamping first.
inline float Acos(float value) {
  return std::acos(value);
}
inline float Atan(float value) {
  return std::atan(value);
}
// Takes y before x, and uses both signs to find the quadrant, so the result spans -PI to PI.
inline float Atan2(float y, float x) {
  return std::atan2(y, x);
}
inline float Sqrt(float value) {
  return std::sqrt(value);
}
inline float Pow(float base, float exponent) {
  return std::pow(base, exponent);
}
inline float Exp(float exponent) {
  return std::exp(exponent);
}
inline float Log(float value) {
  return std::log(value);
}
inline float Log10(float value) {
  return std::log10(value);
}
inline float Floor(float value) {
  return std::floor(value);
}
inline float Ceil(float value) {
  return std::ceil(value);
}
// Halves go to the even neighbour.
inline float Round(float value) {
  // rint follows the current rounding mode, which by default takes 2.5 to 2 and 3.5 to 4.
  return std::rint(value);
}

// Drops the fraction. Saturates where a cast would be undefined; NaN gives 0.
constexpr int TruncateToInt(double value) {
  // NaN is the one value unequal to itself. It would pass through Clamp and reach the cast.
  if (value != value) return 0;
  // The comparison is made in double, which holds both int limits exactly; float would round the
  // upper one to 2147483648, which does not fit. An input of 3e9 gives 2147483647.
  return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// Rounds down before the cast, so -1.5 gives -2 where TruncateToInt alone gives -1.
inline int FloorToInt(float value) {
  return TruncateToInt(Floor(value));
}
inline int CeilToInt(float value) {
  return TruncateToInt(Ceil(value));
}
inline int RoundToInt(float value) {
  return TruncateToInt(Round(value));
}

bool Approximately(float a, float b);
int NextPowerOfTwo(int value);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// A negative maxDelta moves away from the target: from 0 towards 10 with -1 gives -1.
float MoveTowards(float current, float target, float maxDelta);
// A critically damped spring that never overshoots; `velocity` carries its state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// These take degrees and go the short way round.
float DeltaAngle(float current, float target);
// Halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace quenzo::Mathf
