/*
 * Implements the matrix mostly through its column and row accessors. A product transforms the
 * right operand's columns one by one, so in A * B the effect of B comes first. TRS also serves
 * Ortho, while inverse works out its rows as columns and transposes them at the end.
 */
#include "engine/base/matrix.h"

namespace quenzo {

Vector4 Matrix4x4::GetColumn(int column) const {
  // Column 2 starts at m[8]. The index must be 0 to 3, as nothing checks it.
  const float* first = m + column * 4;
  return {first[0], first[1], first[2], first[3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
  return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int column, Vector4 value) {
  float* first = m + column * 4;
  first[0] = value.x;
  first[1] = value.y;
  first[2] = value.z;
  first[3] = value.w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result;
  // Each column is where an axis lands after scaling and rotation. The zeros here and the 1 beside
  // the position make the bottom row 0 0 0 1, which MultiplyPoint3x4 takes for granted.
  result.SetColumn(0, {rotation * Vector3::right * scale.x, 0});
  result.SetColumn(1, {rotation * Vector3::up * scale.y, 0});
  result.SetColumn(2, {rotation * Vector3::forward * scale.z, 0});
  result.SetColumn(3, {position, 1});
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float verticalDegrees, float aspect, float zNear, float zFar) {
  const float focal = 1 / std::tan(verticalDegrees * Mathf::Deg2Rad / 2);
  Matrix4x4 result = zero;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // With near 1 and far 3 these two terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  result(2, 2) = (zFar + zNear) / (zNear - zFar);
  result(2, 3) = 2 * zFar * zNear / (zNear - zFar);
  // Puts -z into w, so that the perspective divide shrinks things by their distance ahead of the
  // eye.
  result(3, 2) = -1;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  const Vector3 size(right - left, top - bottom, zFar - zNear);
  const Vector3 offset(-(right + left) / size.x, -(top + bottom) / size.y, -(zFar + zNear) / size.z);
  return TRS(offset, Quaternion::identity, {2 / size.x, 2 / size.y, -2 / size.z});
}

// Cofactors, written as cross products of the columns' upper parts.
Matrix4x4 Matrix4x4::inverse() const {
  const Vector3 a = GetColumn(0).xyz();
  const Vector3 b = GetColumn(1).xyz();
  const Vector3 c = GetColumn(2).xyz();
  const Vector3 d = GetColumn(3).xyz();
  const Vector4 bottom = GetRow(3);

  Vector3 s = Vector3::Cross(a, b);
  Vector3 t = Vector3::Cross(c, d);
  Vector3 u = a * bottom.y - b * bottom.x;
  Vector3 v = c * bottom.w - d * bottom.z;
  const float determinant = Vector3::Dot(s, v) + Vector3::Dot(t, u);
  // Must come before the divisions. Only an exact zero counts as singular.
  if (determinant == 0) return zero;
  s /= determinant;
  t /= determinant;
  u /= determinant;
  v /= determinant;

  Matrix4x4 rows;
  // Every term below has exactly one factor from s, t, u or v, so dividing those four has already
  // scaled the whole result.
  rows.SetColumn(0, {Vector3::Cross(b, v) + t * bottom.y, -Vector3::Dot(b, t)});
  rows.SetColumn(1, {Vector3::Cross(v, a) - t * bottom.x, Vector3::Dot(a, t)});
  rows.SetColumn(2, {Vector3::Cross(d, u) + s * bottom.w, -Vector3::Dot(d, s)});
  rows.SetColumn(3, {Vector3::Cross(u, c) - s * bottom.z, Vector3::Dot(c, s)});
  return rows.transpose();
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i)
    result.SetColumn(i, GetRow(i));
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 projected = *this * Vector4(point, 1);
  return projected.w != 0 ? projected.xyz() / projected.w : Vector3::zero;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i)
    result.SetColumn(i, *this * other.GetColumn(i));
  return result;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
}

}  // namespace quenzo
