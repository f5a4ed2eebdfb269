#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace quenzo {

// Writes compact, ASCII-only JSON that `JsonParser` reads back unchanged: a double always has a point and never an
// exponent. A tree deeper than the reader accepts is an `ArgumentError`.
class JsonSerializer {
 public:
  static std::string Serialize(const JsonValue& value);

 private:
  void SerializeValue(const JsonValue& value, int depth);
  void SerializeArray(const JsonList& items, int depth);
  void SerializeObject(const JsonObject& members, int depth);
  void SerializeString(std::string_view text);
  void SerializeDouble(double number);

  std::string output;
};

}  // namespace quenzo
