#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/content_node.h"
#include "engine/base/ref.h"

// The arguments of calls by name. Each travels as a std::any in one plain form: an enum as an int, any text as a
// std::string, any reference as a Ref<Object>, an absent optional as the empty any. Content passes ContentNodes.

namespace quenzo {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
std::any MakeArgument(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(value);
  } else if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
    return {};
  } else if constexpr (kIsOptional<T>) {
    return value ? MakeArgument(std::move(*value)) : std::any();
  } else if constexpr (kIsRef<T> || std::is_convertible_v<T, Object*>) {
    return Ref<Object>(value);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(value);
  } else {
    return value;
  }
}

// The argument as a T, or nothing if it is not one. Only an int widens, to a float or double.
template <class T>
std::optional<T> ArgumentAs(const std::any& argument) {
  if constexpr (kIsOptional<T>) {
    if (!argument.has_value()) return std::optional<T>(std::in_place);
    if (auto inner = ArgumentAs<typename T::value_type>(argument)) return T(std::move(inner));
  } else if constexpr (kIsRef<T>) {
    if (!argument.has_value()) return T();
    const auto* object = std::any_cast<Ref<Object>>(&argument);
    if (object && (!*object || object->As<typename T::Target>())) return object->As<typename T::Target>();
  } else {
    if (const T* exact = std::any_cast<T>(&argument)) return *exact;
    if constexpr (std::is_enum_v<T> || std::is_floating_point_v<T>) {
      if (const int* number = std::any_cast<int>(&argument)) return static_cast<T>(*number);
    }
    if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      if (const auto* node = std::any_cast<ContentNode>(&argument)) return node->As<T>();
    }
  }
  return std::nullopt;
}

// An accepted argument handed to a parameter of a method for one call. A parameter taken by constant reference is
// given the argument's own value when it holds exactly that type, without a copy; any other is given a converted
// value, moved in.
template <class Parameter>
class PassedArgument {
 public:
  using Value = std::decay_t<Parameter>;

  explicit PassedArgument(const std::any& argument) {
    if constexpr (kByReference) exact = std::any_cast<Value>(&argument);
    if (!exact) converted = ArgumentAs<Value>(argument);
  }

  decltype(auto) get() {
    if constexpr (kByReference) {
      return exact ? *exact : std::as_const(converted.value());
    } else {
      return std::move(converted).value();
    }
  }

 private:
  static constexpr bool kByReference = std::is_lvalue_reference_v<Parameter> &&
                                       std::is_const_v<std::remove_reference_t<Parameter>> && !kIsOptional<Value> &&
                                       !kIsRef<Value>;
  const Value* exact = nullptr;
  std::optional<Value> converted;
};

}  // namespace quenzo
