// A rotation. Angles are in degrees; Euler angles apply z, then x, then y.
#pragma once

#include "engine/base/vector.h"

namespace quenzo {

// Nothing here forces unit length: the constructor stores what it is given, while Inverse and the
// products count on it. A quaternion and its negative are the same rotation, and `==` treats them
// so.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  // Makes a default quaternion the identity, since all zeros would be no rotation.
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static const Quaternion identity;

  Vector3 eulerAngles() const;  // Each from 0 up to 360.
  Quaternion normalized() const;
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // The conjugate, which is the inverse only at unit length.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // Applies b first, then a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    // Unit factors give a unit product but for rounding; a long chain of products drifts, and
    // normalized() restores it.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // Equals q * v * Inverse(q) with fewer multiplications. For 90 degrees about `up` and v = (0,
    // 0, 1), `twice` is (1.4142, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is (1, 0,
    // 0).
    const Vector3 axis(q.x, q.y, q.z);
    const Vector3 twice = 2 * Vector3::Cross(axis, v);
    return v + q.w * twice + Vector3::Cross(axis, twice);
  }
  // q goes on the right, so it acts before the rotation already held.
  constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
  // True within about a sixth of a degree.
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Dot(a, b)) > 0.999999f; }
};

// Defined out here because the struct is incomplete inside its own body.
inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace quenzo
