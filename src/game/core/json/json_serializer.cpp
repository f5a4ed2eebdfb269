/*
 * Walks a JsonValue tree depth first and appends its text to `output`, which all the methods
 * share. SerializeValue picks the writer by type, and the array and object writers call it again
 * for their elements, passing on a depth that is one greater for each container. Object names go
 * through the same escaping as string values.
 */
#include "game/core/json/json_serializer.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/utf.h"
#include "game/core/json/json_escapes.h"

namespace quenzo {

std::string JsonSerializer::Serialize(const JsonValue& value) {
  JsonSerializer serializer;
  serializer.SerializeValue(value, 0);
  return std::move(serializer.output);
}

void JsonSerializer::SerializeValue(const JsonValue& value, int depth) {
  // This is the same limit and count as in JsonParser::ParseByToken, so change both together. Only
  // containers count; a plain value may sit inside the deepest one.
  if ((value.IsList() || value.IsObject()) && depth >= JsonEscapes::kMaxDepth) {
    throw ArgumentError("The JSON value is nested too deeply");
  }
  if (value.IsString()) {
    SerializeString(value.AsString());
  } else if (value.IsBool()) {
    output += value.AsBool() ? "true" : "false";
  } else if (value.IsInt()) {
    output += std::to_string(value.AsInt64());
  } else if (value.IsDouble()) {
    SerializeDouble(value.AsDouble());
  } else if (value.IsList()) {
    SerializeArray(value.AsList(), depth + 1);
  } else if (value.IsObject()) {
    SerializeObject(value.AsObject(), depth + 1);
  } else {
    output += "null";
  }
}

void JsonSerializer::SerializeArray(const JsonList& items, int depth) {
  output += '[';
  const char* separator = "";
  for (const JsonValue& item : items) {
    // The first exchange yields the empty separator and leaves a comma for each later item, so no
    // comma leads or trails.
    output += std::exchange(separator, ",");
    SerializeValue(item, depth);
  }
  output += ']';
}

void JsonSerializer::SerializeObject(const JsonObject& members, int depth) {
  output += '{';
  const char* separator = "";
  for (const auto& [name, member] : members) {
    output += std::exchange(separator, ",");
    SerializeString(name);
    output += ':';
    SerializeValue(member, depth);
  }
  output += '}';
}

void JsonSerializer::SerializeString(std::string_view text) {
  output += '"';
  for (const char16_t unit : Utf::ToUtf16(text)) {
    if (const std::string_view escape = JsonEscapes::ShortEscapeOf(unit); !escape.empty()) {
      output += escape;
    } else if (unit >= ' ' && unit <= '~') {
      output += static_cast<char>(unit);
    } else {
      output += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
  }
  output += '"';
}

void JsonSerializer::SerializeDouble(double number) {
  if (std::isnan(number)) {
    output += "NaN";
  } else if (std::isinf(number)) {
    output += number < 0 ? "-Infinity" : "Infinity";
  } else {
    char buffer[400];  // The longest double in plain notation has 327 characters.
    // Without a precision, std::to_chars writes the shortest digits that read back as the same
    // double. It adds no terminator, so the returned pointer marks the end.
    const std::string_view digits(buffer,
                                  std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed).ptr);
    output += digits;
    // 5.0 comes out as "5", which JsonParser would read as an integer; the suffix keeps it a
    // double.
    if (digits.find('.') == std::string_view::npos) output += ".0";
  }
}

}  // namespace quenzo
