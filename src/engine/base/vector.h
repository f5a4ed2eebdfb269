// Vectors of two, three and four floats. Space is left-handed, with y up and z forward.
#pragma once

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/base/mathf.h"

namespace quenzo {

// Vectors closer than this compare equal, and a shorter vector normalises to zero.
inline constexpr float kVectorEpsilon = 1e-5f;

// A plain value of two floats, passed by copy. Angle, ClampMagnitude and MoveTowards borrow the
// Vector3 versions, so a change to those changes these too.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  // Only declared here, because a constexpr member of the struct's own type needs the complete
  // type; the values follow the struct.
  static const Vector2 zero, one, up, down, left, right;

  // The axis is not range-checked: 0 is x and every other number gives y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

  // Takes no square root, so it stays constexpr and is the cheaper choice for comparing lengths.
  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // (3, 4) has length 5 and gives (0.6, 0.8). The length test comes before the division, so a zero
  // vector yields zero and not NaN; callers that need a unit vector must allow for that.
  Vector2 normalized() const {
    const float length = magnitude();
    return length > kVectorEpsilon ? *this / length : Vector2();
  }
  void Normalize() { *this = normalized(); }
  std::string ToString() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Goes past the ends when t lies outside 0 to 1: from 0 to 10 with t = 1.5 gives 15, where Lerp
  // stops at 10.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Works on each component alone, so the result may equal neither input: (1, 5) and (3, 2) give
  // (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  // The normal must have unit length, or the part removed is scaled by its squared length. (1, -1)
  // against the normal (0, 1) has a dot product of -1 and gives (1, 1).
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2 * Dot(direction, normal));
  }
  static float Angle(Vector2 from, Vector2 to);  // Degrees, 0 to 180.
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  // The divisor is a copy, so v /= v.x divides both components by the old x.
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  // Measures the distance between the two points, not each component. Such equality is not
  // transitive: 0 equals 0.000008 and that equals 0.000016, yet 0 does not equal 0.000016. Do not
  // use it where equal keys must hash or sort alike. A vector holding NaN equals nothing, itself
  // included.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
};

// Being inline, these definitions can sit in a header that many sources include, and being
// constexpr they are ready before any start-up code runs.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

// Three floats with the same tolerance and zero-length rules as Vector2, plus the operations that
// need a third axis: cross products, signed angles, projection and turning.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Left implicit on purpose of use: a Vector2 can be passed wherever a Vector3 is taken, with z
  // at its default of 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
  // Drops z without a cast. Since conversions run both ways, an operator given one Vector2 and one
  // Vector3 is ambiguous and does not compile; convert one side first.
  constexpr operator Vector2() const { return {x, y}; }

  static const Vector3 zero, one, up, down, left, right, forward, back;

  // 0 is x, 1 is y, and any other number gives z without an error.
  constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
  constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector too short to have a usable direction comes back as zero, which Slerp and
  // RotateTowards avoid by testing for zero first.
  Vector3 normalized() const {
    const float length = magnitude();
    return length > kVectorEpsilon ? *this / length : Vector3();
  }
  void Normalize() { *this = normalized(); }
  std::string ToString() const;

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Subtracting the part along the normal once would leave the vector flat on the surface;
  // subtracting it twice sends it back out. This too needs a unit normal.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2 * Dot(direction, normal));
  }
  static float Angle(Vector3 from, Vector3 to);  // Degrees, 0 to 180.
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
  // The order matters, as swapping a and b negates the result. Cross(right, up) is forward, and
  // parallel or zero inputs give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // In degrees, with the size taken from Angle and the sign from the side of the turn on which the
  // axis lies.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 vector, Vector3 onto);
  // Project divides by the normal's squared length, so the normal can have any length: (3, 4, 0)
  // with the normal (0, 2, 0) loses (0, 4, 0) and leaves (3, 0, 0). A zero normal leaves the
  // vector unchanged.
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) { return vector - Project(vector, normal); }
  // Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 4, 0) is a
  // vector of length 3 at 45 degrees.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  // The turn and the change of length have separate limits, and the turn is in radians, whereas
  // Angle returns degrees.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange);
  // Reads and rewrites velocity, so the caller keeps one for each moving value and passes the same
  // one back every step. smoothTime and deltaTime must share a unit of time.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
  constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  // Allows the same distance as Vector2, so the zero tests in Slerp and RotateTowards also catch
  // vectors that are merely tiny.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

// Four floats treated alike. Unlike the smaller vectors it has no implicit conversions: a Vector3
// needs an explicit w to get in, and xyz() to get out.
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
  // Cuts w off and does not divide by it.
  constexpr Vector3 xyz() const { return {x, y, z}; }

  static const Vector4 zero, one;

  // 0 to 3 select x, y, z and w. Nothing is checked: a negative axis gives y and one above 3 gives
  // w.
  constexpr float& operator[](int axis) { return axis < 2 ? (axis == 0 ? x : y) : (axis == 2 ? z : w); }
  constexpr float operator[](int axis) const { return axis < 2 ? (axis == 0 ? x : y) : (axis == 2 ? z : w); }

  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // w counts towards the length and is scaled with the rest, so this is not the same as
  // normalising xyz().
  Vector4 normalized() const {
    const float length = magnitude();
    return length > kVectorEpsilon ? *this / length : Vector4();
  }
  void Normalize() { *this = normalized(); }
  std::string ToString() const;

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
  constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
  constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }
  // A difference in w alone is enough to make two vectors unequal.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

// This header brings in only the stream declarations, so a source that prints vectors includes
// <ostream> itself.
std::ostream& operator<<(std::ostream& out, Vector2 v);
std::ostream& operator<<(std::ostream& out, Vector3 v);
std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace quenzo
