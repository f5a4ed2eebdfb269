// Lets clips drive a property that has a setter, where writing a described field directly would not do. Declared as
// a constant in a source file:
//   const AnimatedProperty kAlpha("alpha", &UIRect::alpha, &UIRect::set_alpha);
#pragma once

#include <cmath>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quenzo {

namespace animation {

// Clips see every value as four numbers. T is a flag, a number, a vector, a colour or a quaternion.
template <typename T>
Vector4 Pack(T value) {
  if constexpr (std::is_arithmetic_v<T>) {
    return {static_cast<float>(value), 0, 0, 0};
  } else if constexpr (std::is_same_v<T, Color>) {
    return {value.r, value.g, value.b, value.a};
  } else if constexpr (requires { value.w; }) {
    return {value.x, value.y, value.z, value.w};
  } else {
    return {Vector3(value), 0};
  }
}

template <typename T>
T Unpack(Vector4 numbers) {
  if constexpr (std::is_same_v<T, bool>) {
    return numbers.x >= 0.5f;
  } else if constexpr (std::is_same_v<T, int>) {
    return Mathf::RoundToInt(numbers.x);
  } else if constexpr (std::is_same_v<T, float>) {
    return numbers.x;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return Quaternion(numbers.x, numbers.y, numbers.z, numbers.w).normalized();
  } else if constexpr (sizeof(T) == sizeof(Vector4)) {
    return {numbers.x, numbers.y, numbers.z, numbers.w};
  } else {
    return numbers.xyz();
  }
}

}  // namespace animation

class AnimatedProperty {
 public:
  template <typename Owner, typename T>
  AnimatedProperty(std::string_view name, T (Owner::*get)() const, void (Owner::*set)(T))
      : name_(name),
        appliesTo_([](const Component& owner) { return dynamic_cast<const Owner*>(&owner) != nullptr; }),
        read_([get](const Component& owner) { return animation::Pack((static_cast<const Owner&>(owner).*get)()); }),
        write_([set](Component& owner, Vector4 value) {
          (static_cast<Owner&>(owner).*set)(animation::Unpack<T>(value));
        }) {
    Register();
  }
  AnimatedProperty(const AnimatedProperty&) = delete;

  // Null when the component has none of that name.
  static const AnimatedProperty* Find(const Component& owner, std::string_view name);

  Vector4 Read(const Component& owner) const { return read_(owner); }
  void Write(Component& owner, Vector4 value) const { write_(owner, value); }

 private:
  void Register();

  std::string_view name_;
  bool (*appliesTo_)(const Component&);
  std::function<Vector4(const Component&)> read_;
  std::function<void(Component&, Vector4)> write_;
};

}  // namespace quenzo
