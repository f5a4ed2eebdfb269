// A 4x4 transform that acts on column vectors. Stored column by column, as the graphics driver takes it.
#pragma once

#include "engine/base/quaternion.h"

namespace quenzo {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static const Matrix4x4 identity, zero;

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  const float* data() const { return m; }
  Vector4 GetColumn(int column) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int column, Vector4 value);

  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }
  static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }
  // Projections in the driver's convention: the eye looks down -z, and depth runs from -1 to 1.
  static Matrix4x4 Perspective(float verticalDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  Matrix4x4 inverse() const;  // `zero` when there is none.
  Matrix4x4 transpose() const;

  Vector3 MultiplyPoint(Vector3 point) const;  // With the perspective divide.
  constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + Vector3(m[12], m[13], m[14]);
  }
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  Matrix4x4 operator*(const Matrix4x4& other) const;
  Vector4 operator*(Vector4 v) const;
  bool operator==(const Matrix4x4&) const = default;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{}};

}  // namespace quenzo
