// What a property tween reads and writes: a getter and a setter, with ready-made ones for transforms and fields.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quenzo {

class Transform;

// The value at `t` on the way from one value to another. Not clamped, so that eases may overshoot.
float TweenBlend(float from, float to, float t);
Vector2 TweenBlend(Vector2 from, Vector2 to, float t);
Vector3 TweenBlend(Vector3 from, Vector3 to, float t);
Color TweenBlend(Color from, Color to, float t);
Quaternion TweenBlend(Quaternion from, Quaternion to, float t);
// Types `to` over `from`, one character after the other.
std::string TweenBlend(const std::string& from, const std::string& to, float t);

template <typename T>
struct TweenProperty {
  // Tells a target's properties apart: a new tween takes a property over from an older tween of the same name.
  std::string name;
  std::function<T()> get;
  std::function<void(T)> set;
  // Optional: restates an absolute end value given the start, as angles do to turn the short way round.
  std::function<T(T from, T to)> route;
};

namespace TweenProperties {

TweenProperty<Vector3> Position(Ref<Transform> transform);
TweenProperty<Vector3> LocalPosition(Ref<Transform> transform);
TweenProperty<Vector3> LocalScale(Ref<Transform> transform);
TweenProperty<Quaternion> Rotation(Ref<Transform> transform);
TweenProperty<Quaternion> LocalRotation(Ref<Transform> transform);
// Degrees. `Prop` turns the short way round; `PropBy` turns as far as it is told.
TweenProperty<Vector3> EulerAngles(Ref<Transform> transform);
TweenProperty<Vector3> LocalEulerAngles(Ref<Transform> transform);

// A field of an engine object: Field("glow", Ref<Lamp>(this), &Lamp::glow).
template <typename Owner, typename Base, typename T>
TweenProperty<T> Field(std::string name, Ref<Owner> owner, T Base::* field) {
  return {std::move(name), [owner, field] { return (*owner).*field; },
          [owner, field](T value) { (*owner).*field = std::move(value); }};
}

// The alpha of a widget or panel.
template <typename Owner>
TweenProperty<float> Alpha(Ref<Owner> owner) {
  return {"alpha", [owner] { return owner->alpha(); }, [owner](float alpha) { owner->set_alpha(alpha); }};
}

// The colour of a widget, material or light.
template <typename Owner>
TweenProperty<Color> Tint(Ref<Owner> owner) {
  return {"color", [owner] { return owner->color(); }, [owner](Color color) { owner->set_color(color); }};
}

}  // namespace TweenProperties
}  // namespace quenzo
