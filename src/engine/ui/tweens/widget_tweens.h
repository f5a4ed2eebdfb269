// The component tweens, each of which moves one value of its object between `from` and `to`.
#pragma once

#include "engine/tween/tween_property.h"
#include "engine/ui/tweens/ui_tweener.h"

namespace quenzo {

template <class Self, class T>
class ValueTween : public UITweener {
 public:
  static void Describe(Schema<Self>& schema) {
    schema.template Extends<UITweener>().Field("from", &ValueTween::from).Field("to", &ValueTween::to);
  }

  // Tweens the object from its present value, with the tween of this kind that it has or a new one.
  static Ref<Self> Begin(Ref<GameObject> object, float seconds, T end) {
    Ref<Self> tween = object->GetComponent<Self>();
    const T start = Self::Read(object);
    if (!tween) tween = object->AddComponent<Self>();
    tween->from = start;
    tween->to = end;
    tween->BeginOnce(seconds);
    return tween;
  }

  T value() const { return Self::Read(gameObject()); }
  void set_value(T value) { Self::Write(gameObject(), value); }
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  T from;
  T to;

 protected:
  explicit ValueTween(T neutral = {}) : from(neutral), to(neutral) {}

 private:
  void Apply(float factor) override { set_value(TweenBlend(from, to, factor)); }
};

// Of the object's panel or widget, and so of all under it.
class TweenAlpha : public ValueTween<TweenAlpha, float> {
 public:
  TweenAlpha() : ValueTween(1) {}
  static float Read(Ref<GameObject> object);
  static void Write(Ref<GameObject> object, float alpha);
};

// Of the object's widget.
class TweenColor : public ValueTween<TweenColor, Color> {
 public:
  TweenColor() : ValueTween(Color::white) {}
  static Color Read(Ref<GameObject> object);
  static void Write(Ref<GameObject> object, Color color);
};

class TweenWidth : public ValueTween<TweenWidth, float> {
 public:
  static float Read(Ref<GameObject> object);
  static void Write(Ref<GameObject> object, float width);
};

class TweenHeight : public ValueTween<TweenHeight, float> {
 public:
  static float Read(Ref<GameObject> object);
  static void Write(Ref<GameObject> object, float height);
};

// These three are local to the parent.
class TweenPosition : public ValueTween<TweenPosition, Vector3> {
 public:
  static Vector3 Read(Ref<GameObject> object) { return object->transform()->localPosition(); }
  static void Write(Ref<GameObject> object, Vector3 position) { object->transform()->set_localPosition(position); }
};

class TweenScale : public ValueTween<TweenScale, Vector3> {
 public:
  TweenScale() : ValueTween(Vector3::one) {}
  static Vector3 Read(Ref<GameObject> object) { return object->transform()->localScale(); }
  static void Write(Ref<GameObject> object, Vector3 scale) { object->transform()->set_localScale(scale); }
};

// In degrees, as far as they say: 0 to 360 is a full turn.
class TweenRotation : public ValueTween<TweenRotation, Vector3> {
 public:
  static Vector3 Read(Ref<GameObject> object) { return object->transform()->localEulerAngles(); }
  static void Write(Ref<GameObject> object, Vector3 degrees) { object->transform()->set_localEulerAngles(degrees); }
};

}  // namespace quenzo
