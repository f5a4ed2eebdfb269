/*
 * Holds the longer vector calculations and the text output. The Vector2 functions run through
 * their Vector3 namesakes by implicit conversion: z is 0 on the way in and dropped on the way
 * back. Slerp and RotateTowards treat direction and length apart, turning a unit vector with a
 * Quaternion and then scaling it. No state is kept here; the velocity that SmoothDamp needs
 * between calls belongs to its caller.
 */
#include "engine/base/vector.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/base/quaternion.h"

namespace quenzo {

std::string Vector2::ToString() const {
  return fmt::format("({:.1f}, {:.1f})", x, y);
}
std::string Vector3::ToString() const {
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", x, y, z);
}
std::string Vector4::ToString() const {
  return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", x, y, z, w);
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
  return out << fmt::format("({}, {})", v.x, v.y);
}
std::ostream& operator<<(std::ostream& out, Vector3 v) {
  return out << fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
std::ostream& operator<<(std::ostream& out, Vector4 v) {
  return out << fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  return Vector3::Angle(from, to);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  return Vector3::ClampMagnitude(vector, maxLength);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
  return Vector3::MoveTowards(current, target, maxDistance);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // The cross product's length and the dot product are in the ratio of sine to cosine, so neither
  // input has to be a unit vector. Adding 0.0f turns a dot product of -0 into +0; without it a
  // zero vector could give 180 degrees instead of 0.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to) + 0.0f) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // From right to up the cross product is forward, so the result is 90 about forward and -90 about
  // back.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  return vector.sqrMagnitude() > maxLength * maxLength ? vector.normalized() * maxLength : vector;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const float distance = Distance(current, target);
  // A negative maxDistance gets past the first test, so the second one is what prevents a division
  // by zero when the points coincide.
  if (distance <= maxDistance || distance == 0) return target;
  return current + (target - current) / distance * maxDistance;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
  const float squared = onto.sqrMagnitude();
  return squared > 0 ? onto * (Dot(vector, onto) / squared) : zero;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  // A zero vector has no direction to turn from or to, so the blend is a straight line.
  if (a == zero || b == zero) return Lerp(a, b, t);
  const Quaternion turn = Quaternion::Slerp(Quaternion::identity, Quaternion::FromToRotation(a, b), t);
  return turn * a.normalized() * Mathf::Lerp(a.magnitude(), b.magnitude(), t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange) {
  if (current == zero || target == zero) return MoveTowards(current, target, maxLengthChange);
  const Quaternion whole = Quaternion::FromToRotation(current, target);
  // The limit arrives in radians, but the quaternion turn is measured in degrees.
  const Quaternion turn = Quaternion::RotateTowards(Quaternion::identity, whole, maxRadians * Mathf::Rad2Deg);
  return turn * current.normalized() * Mathf::MoveTowards(current.magnitude(), target.magnitude(), maxLengthChange);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float decay = std::exp(-omega * deltaTime);
  // Shortening the offset limits the speed: the spring then pulls towards current - offset, a
  // point nearer than the target.
  const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 drift = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * drift) * decay;
  const Vector3 next = current - offset + (offset + drift) * decay;

  // True once the step reaches or passes the target, and also when current starts on it. Snapping
  // there and clearing the velocity prevents overshoot.
  const bool arrived = Dot(target - current, next - target) >= 0;
  if (!arrived) return next;
  velocity = zero;
  return target;
}

}  // namespace quenzo
