/*
 * Blends between a start and an end value, and builds the name, getter and setter through which a
 * tween reaches a transform. The getter is called once, when the tween begins; each step then
 * blends and calls the setter. World and local variants share a name, so either can take the
 * property over from the other.
 */
#include "engine/tween/tween_property.h"

#include "engine/base/utf.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

// From 350 to 10 degrees this gives 370, a turn of 20 instead of 340 back. The result may
// therefore lie outside 0..360.
Vector3 ShortWayRound(Vector3 from, Vector3 to) {
  return from +
         Vector3(Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z));
}

}  // namespace

float TweenBlend(float from, float to, float t) {
  // The sum may round to a neighbour of `to`, so the end is returned as it is. Overshooting curves
  // pass 1: from 10 to 20, 1.1 gives 21.
  return t == 1 ? to : from + (to - from) * t;
}

Vector2 TweenBlend(Vector2 from, Vector2 to, float t) {
  return {TweenBlend(from.x, to.x, t), TweenBlend(from.y, to.y, t)};
}

Vector3 TweenBlend(Vector3 from, Vector3 to, float t) {
  return {TweenBlend(from.x, to.x, t), TweenBlend(from.y, to.y, t), TweenBlend(from.z, to.z, t)};
}

Color TweenBlend(Color from, Color to, float t) {
  return {TweenBlend(from.r, to.r, t), TweenBlend(from.g, to.g, t), TweenBlend(from.b, to.b, t),
          TweenBlend(from.a, to.a, t)};
}

Quaternion TweenBlend(Quaternion from, Quaternion to, float t) {
  return t == 1 ? to : Quaternion::Slerp(from, to, t);
}

std::string TweenBlend(const std::string& from, const std::string& to, float t) {
  const std::u32string oldText = Utf::Decode(from);
  const std::u32string newText = Utf::Decode(to);
  // Works on code points, so no character is split. From "hello" to "bye" the length is 5: 0.4
  // gives "byllo", 0.8 gives "byeo" and 1 gives "bye".
  const auto length = static_cast<float>(std::max(oldText.size(), newText.size()));
  const auto typed = static_cast<size_t>(Mathf::RoundToInt(length * Mathf::Clamp01(t)));
  // substr throws when it starts past the end, hence the min for a shorter old text.
  return Utf::Encode(newText.substr(0, typed) + oldText.substr(std::min(typed, oldText.size())));
}

namespace TweenProperties {

TweenProperty<Vector3> Position(Ref<Transform> transform) {
  return {"position", [=] { return transform->position(); }, [=](Vector3 value) { transform->set_position(value); }};
}

TweenProperty<Vector3> LocalPosition(Ref<Transform> transform) {
  return {"position", [=] { return transform->localPosition(); },
          [=](Vector3 value) { transform->set_localPosition(value); }};
}

TweenProperty<Vector3> LocalScale(Ref<Transform> transform) {
  return {"scale", [=] { return transform->localScale(); }, [=](Vector3 value) { transform->set_localScale(value); }};
}

TweenProperty<Quaternion> Rotation(Ref<Transform> transform) {
  return {"rotation", [=] { return transform->rotation(); }, [=](Quaternion value) { transform->set_rotation(value); }};
}

TweenProperty<Quaternion> LocalRotation(Ref<Transform> transform) {
  return {"rotation", [=] { return transform->localRotation(); },
          [=](Quaternion value) { transform->set_localRotation(value); }};
}

TweenProperty<Vector3> EulerAngles(Ref<Transform> transform) {
  // The short way applies to Prop only. PropBy adds its change as given, so 360 makes a full turn.
  return {"rotation", [=] { return transform->eulerAngles(); },
          [=](Vector3 value) { transform->set_eulerAngles(value); }, ShortWayRound};
}

TweenProperty<Vector3> LocalEulerAngles(Ref<Transform> transform) {
  return {"rotation", [=] { return transform->localEulerAngles(); },
          [=](Vector3 value) { transform->set_localEulerAngles(value); }, ShortWayRound};
}

}  // namespace TweenProperties
}  // namespace quenzo
