/*
 * Builds, combines and reads rotations held as four floats. The factories end in either the
 * half-angle formula or FromAxes, and what they return has unit length up to rounding. Both
 * interpolations weight their two ends and leave the scaling to Blend, so their weights need not
 * add up to 1; RotateTowards turns a limit in degrees into a fraction for SlerpUnclamped. Input
 * without a direction, such as a zero axis or a zero quaternion, gives the identity rather than a
 * division by zero.
 */
#include "engine/base/quaternion.h"

#include <ostream>

namespace quenzo {
namespace {

// The weights matter only in proportion, as the sum is scaled back to unit length. Weights that
// cancel out give the identity, through normalized().
Quaternion Blend(Quaternion a, float aWeight, Quaternion b, float bWeight) {
  const Quaternion sum(a.x * aWeight + b.x * bWeight, a.y * aWeight + b.y * bWeight, a.z * aWeight + b.z * bWeight,
                       a.w * aWeight + b.w * bWeight);
  return sum.normalized();
}

// Rounding noise just under zero reads as 0, not as 359.99999.
float ToPositiveDegrees(double radians) {
  constexpr float kNoise = 1e-4f;
  const auto degrees = static_cast<float>(radians * Mathf::Rad2Deg);
  // -90 becomes 270, while -0.00005 becomes 0.
  return degrees < -kNoise ? degrees + 360 : Mathf::Max(degrees, 0.0f);
}

// AngleAxis about an axis that is already of unit length, which normalising would leave as it is.
Quaternion TurnAboutUnitAxis(float degrees, Vector3 axis) {
  if (degrees == 0) return Quaternion::identity;
  const float half = degrees * Mathf::Deg2Rad / 2;
  const Vector3 imaginary = axis * std::sin(half);
  return {imaginary.x, imaginary.y, imaginary.z, std::cos(half)};
}

// Within about 26 degrees of vertical the cross product with `up` would shrink towards zero, so
// another axis stands in there. `unit` must have length 1 for the 0.9 to mean that.
Vector3 AnyPerpendicular(Vector3 unit) {
  return Vector3::Cross(Mathf::Abs(unit.y) < 0.9f ? Vector3::up : Vector3::back * Mathf::Sign(unit.y), unit)
      .normalized();
}

// The rotation that carries the world's axes onto three orthonormal ones; divides by the largest component.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  // For a unit quaternion this is 4w² - 1. Each branch below yields the quaternion times four
  // times one component, picked to be well away from zero; normalising removes that factor. The
  // world's own axes give trace 3 and (0, 0, 0, 4), hence (0, 0, 0, 1).
  const float trace = right.x + up.y + forward.z;
  Quaternion scaled;
  if (trace > 0) {
    scaled = {up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + trace};
  } else if (right.x >= up.y && right.x >= forward.z) {
    scaled = {1 + right.x - up.y - forward.z, right.y + up.x, right.z + forward.x, up.z - forward.y};
  } else if (up.y > forward.z) {
    scaled = {right.y + up.x, 1 + up.y - right.x - forward.z, up.z + forward.y, forward.x - right.z};
  } else {
    scaled = {right.z + forward.x, up.z + forward.y, 1 + forward.z - right.x - up.y, right.y - up.x};
  }
  return scaled.normalized();
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const double qx = x;
  const double qy = y;
  const double qz = z;
  const double qw = w;
  const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
  if (norm == 0) return Vector3::zero;

  // Dividing by the squared length lets a quaternion that is not of unit length give the same
  // angles.
  const double sinPitch = 2 * (qw * qx - qy * qz) / norm;
  // The limit lies about 0.026 degrees from vertical. It also keeps a value that rounding has
  // pushed past 1 away from asin, which would answer NaN.
  if (std::abs(sinPitch) > 0.9999999) {
    // Straight up or down, yaw and roll turn about one axis: all of it is reported as yaw.
    const double yaw = std::atan2(2 * (qw * qy - qx * qz), norm - 2 * (qy * qy + qz * qz));
    return {sinPitch > 0 ? 90.0f : 270.0f, ToPositiveDegrees(yaw), 0};
  }
  const double yaw = std::atan2(2 * (qw * qy + qx * qz), norm - 2 * (qx * qx + qy * qy));
  const double roll = std::atan2(2 * (qw * qz + qx * qy), norm - 2 * (qx * qx + qz * qz));
  return {ToPositiveDegrees(std::asin(sinPitch)), ToPositiveDegrees(yaw), ToPositiveDegrees(roll)};
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  return length > 0 ? Quaternion(x / length, y / length, z / length, w / length) : identity;
}

// atan2 needs only the ratio of the two parts, so any length but zero will do. The angle runs from
// 0 to 360: a negative w means more than half a turn. A turn of nothing has no axis, and reports
// `right`.
void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Vector3 imaginary(x, y, z);
  degrees = 2 * std::atan2(imaginary.magnitude(), w) * Mathf::Rad2Deg;
  axis = imaginary == Vector3::zero ? Vector3::right : imaginary.normalized();
}

// The product applies its right-hand factor first. eulerAngles() undoes exactly this order, so the
// two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
  return TurnAboutUnitAxis(y, Vector3::up) * TurnAboutUnitAxis(x, Vector3::right) *
         TurnAboutUnitAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  if (degrees == 0 || axis == Vector3::zero) return identity;
  // A quaternion holds half the angle: 90 degrees about `up` is (0, 0.7071, 0, 0.7071).
  const float half = degrees * Mathf::Deg2Rad / 2;
  const Vector3 imaginary = axis.normalized() * std::sin(half);
  return {imaginary.x, imaginary.y, imaginary.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward.Normalize();
  if (forward == Vector3::zero) return identity;
  const Vector3 right = Vector3::Cross(up, forward).normalized();
  // With `up` along `forward`, or zero, nothing fixes the roll, so the shortest turn is taken.
  if (right == Vector3::zero) return FromToRotation(Vector3::forward, forward);
  // The caller's `up` need not be square to `forward`; crossing again gives one that is, as
  // FromAxes requires.
  return FromAxes(right, Vector3::Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from.Normalize();
  to.Normalize();
  if (from == Vector3::zero || to == Vector3::zero) return identity;
  const Vector3 axis = Vector3::Cross(from, to);
  // The cross product vanishes for equal and for opposite directions alike. Equal ones then give
  // an angle of 0 and the identity; opposite ones need a half turn, for which any perpendicular
  // axis serves.
  return AngleAxis(Vector3::Angle(from, to), axis == Vector3::zero ? AnyPerpendicular(from) : axis);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Quaternion turn = Inverse(a) * b;
  // q and -q are the same rotation, so the sign of w is dropped and the answer stays within 0 to
  // 180.
  return 2 * std::atan2(Vector3(turn.x, turn.y, turn.z).magnitude(), Mathf::Abs(turn.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping the sign of b when the two lie in opposite halves blends along the shorter way round.
  return Blend(a, 1 - t, b, t * Mathf::Sign(Dot(a, b)));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float cosine = Dot(a, b);
  const float shortWay = Mathf::Sign(cosine);
  // Near-equal rotations make the sines below tiny, and at an arc of 0 both weights would be 0 and
  // Blend would answer the identity. Over so small an arc a straight blend is as good.
  if (Mathf::Abs(cosine) > 0.9995f) return Blend(a, 1 - t, b, t * shortWay);
  const float arc = std::acos(Mathf::Abs(cosine));
  return Blend(a, std::sin((1 - t) * arc), b, std::sin(t * arc) * shortWay);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit turns away from `to`; the
  // test for 0 then prevents a division by zero.
  return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
  return out << Vector4(q.x, q.y, q.z, q.w);
}

}  // namespace quenzo
