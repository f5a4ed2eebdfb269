#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/json.h"
#include "engine/base/log.h"

namespace quenzo {

// Reads one member of a parsed JSON object. An absent or null member gives no value; so does one that does not
// convert, with a warning in the log.
class JsonDictionary {
 public:
  // A null value when the key is absent.
  static const JsonValue& GetValue(const JsonObject& object, const std::string& key);
  static std::optional<bool> GetBool(const JsonObject& object, const std::string& key);
  static std::optional<int> GetInt(const JsonObject& object, const std::string& key);
  static std::optional<double> GetDouble(const JsonObject& object, const std::string& key);
  // Converts nothing: only a text is a text.
  static std::optional<std::string> GetText(const JsonObject& object, const std::string& key);
};

// A member passed through `converter`. When that fails, or the member is absent and not optional, logs an error and
// answers the type's default.
template <class Converter, class T = std::invoke_result_t<Converter, const JsonValue&>>
T DictionaryGetTyped(const JsonObject& object, const std::string& key, Converter converter, bool optional = false) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (!optional) Log::Error("The member \"{}\" is missing", key);
    return T{};
  }
  try {
    return converter(found->second);
  } catch (const std::exception& error) {
    Log::Error("The member \"{}\" cannot be read: {}", key, error.what());
    return T{};
  }
}

}  // namespace quenzo
