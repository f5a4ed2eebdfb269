/*
 * Reads typed members of a JSON object; an absent, null or unusable one comes back as an empty
 * optional.
 */
#include "game/core/json/json_dictionary.h"

#include "engine/base/errors.h"
#include "game/core/json/json.h"
#include "game/core/json/json_convert.h"

namespace quenzo {
namespace {

template <class T>
std::optional<T> Converted(const JsonObject& object, const std::string& key) {
  const JsonValue& value = JsonDictionary::GetValue(object, key);
  // Tested before converting, because ConvertJson would turn a null into 0 or false and hide that
  // nothing was given.
  if (value.IsNull()) return std::nullopt;
  try {
    return ConvertJson<T>(value);
  } catch (const Error& error) {
    Log::Warning("The member \"{}\" holds {}: {}", key, Json::Serialize(value), error.what());
    return std::nullopt;
  }
}

}  // namespace

const JsonValue& JsonDictionary::GetValue(const JsonObject& object, const std::string& key) {
  // Static, so that the reference stays valid after the return. Callers cannot tell this null from
  // one written in the JSON.
  static const JsonValue absent;
  const auto found = object.find(key);
  return found == object.end() ? absent : found->second;
}

std::optional<bool> JsonDictionary::GetBool(const JsonObject& object, const std::string& key) {
  return Converted<bool>(object, key);
}

std::optional<int> JsonDictionary::GetInt(const JsonObject& object, const std::string& key) {
  return Converted<int>(object, key);
}

std::optional<double> JsonDictionary::GetDouble(const JsonObject& object, const std::string& key) {
  return Converted<double>(object, key);
}

std::optional<std::string> JsonDictionary::GetText(const JsonObject& object, const std::string& key) {
  const JsonValue& value = GetValue(object, key);
  // No conversion, unlike in the other readers: the number 5 gives an empty optional, not "5", and
  // no warning is logged.
  return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

}  // namespace quenzo
