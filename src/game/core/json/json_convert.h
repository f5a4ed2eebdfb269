#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/errors.h"
#include "engine/base/json.h"

namespace quenzo {

// `JsonValue`'s lenient readings, chosen by type. Null gives the type's default; a value that does not convert throws.
template <class T>
T ConvertJson(const JsonValue& value) {
  if (value.IsNull()) return T{};
  if constexpr (std::is_same_v<T, bool>) {
    return value.ToBool();
  } else if constexpr (std::is_same_v<T, int>) {
    return value.ToInt();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return value.ToInt64();
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.ToDouble());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.IsList() || value.IsObject()) throw InvalidCast("A JSON list or object is not a text");
    return value.ToText();
  } else if constexpr (std::is_same_v<T, JsonList>) {
    return value.AsList();
  } else if constexpr (std::is_same_v<T, JsonObject>) {
    return value.AsObject();
  } else {
    return value;
  }
}

}  // namespace quenzo
