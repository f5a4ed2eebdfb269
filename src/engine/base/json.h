// The JSON tree shared by the engine, the game and the server. Objects keep their keys in order.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

class JsonValue;
using JsonList = std::vector<JsonValue>;
using JsonObject = OrderedMap<std::string, JsonValue>;

class JsonValue {
 public:
  JsonValue();
  JsonValue(std::nullptr_t) : JsonValue() {}
  template <std::same_as<bool> T>
  JsonValue(T value) : value_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  JsonValue(T value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(double value);
  JsonValue(float value);  // Keeps the shortest decimal form: 0.1f is written as 0.1.
  JsonValue(const char* text);
  JsonValue(std::string_view text);
  JsonValue(std::string text);
  JsonValue(JsonList list);
  JsonValue(JsonObject object);
  JsonValue(const JsonValue&);
  JsonValue(JsonValue&&) noexcept;
  JsonValue& operator=(JsonValue other) noexcept;
  ~JsonValue();

  template <class Range>
  static JsonValue ListOf(const Range& items) {
    return JsonList(std::begin(items), std::end(items));
  }
  template <class Map>
  static JsonValue ObjectOf(const Map& entries) {
    JsonObject object;
    object.insert(entries.begin(), entries.end());
    return object;
  }

  // Nothing for malformed text. A repeated key keeps its last value, and a trailing comma is forgiven.
  static std::optional<JsonValue> Parse(std::string_view text);
  std::string ToString() const;  // Compact JSON.

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInt() const { return std::holds_alternative<std::int64_t>(value_); }
  bool IsDouble() const { return std::holds_alternative<double>(value_); }
  bool IsNumber() const { return IsInt() || IsDouble(); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsList() const { return std::holds_alternative<JsonList>(value_); }
  bool IsObject() const { return std::holds_alternative<JsonObject>(value_); }

  // Each throws InvalidCast for a value of another type, except that an integer also reads as a double.
  bool AsBool() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const JsonList& AsList() const;
  JsonList& AsList();
  const JsonObject& AsObject() const;
  JsonObject& AsObject();

  // Lenient readings, for values that may come as a number, a flag or text. Null is 0, false or "", and fractions
  // round half to even. They throw FormatError, OutOfRange or InvalidCast where there is no such reading.
  bool ToBool() const;
  int ToInt() const;
  std::int64_t ToInt64() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }
  double ToDouble() const;
  std::string ToText() const;  // A string without its quotes; anything else as JSON.

  // Null when this is no object or lacks the key.
  const JsonValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // A null value when this is no object or lacks the key.
  const JsonValue& Get(std::string_view key) const;
  // Adds the key if need be; a null value becomes an object first.
  JsonValue& operator[](const std::string& key);
  const JsonValue& operator[](std::string_view key) const { return Get(key); }

  bool operator==(const JsonValue& other) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, JsonList, JsonObject> value_;
};

std::ostream& operator<<(std::ostream& out, const JsonValue& value);

}  // namespace quenzo
