/*
 * Forwards parsing and serializing to their own classes and words a log text for a save entry,
 * with a fixed phrase when the pointer is null.
 */
#include "game/core/json/json.h"

#include <fmt/format.h>

#include "game/core/json/json_parser.h"
#include "game/core/json/json_serializer.h"

namespace quenzo {

JsonValue Json::ParseOrNull(std::string_view text) {
  return JsonParser::Parse(text);
}

std::string Json::Serialize(const JsonValue& value) {
  return JsonSerializer::Serialize(value);
}

std::string Json::DescribeSaveEntry(const SaveEntry* entry) {
  return entry ? fmt::format("\"{}\", saved {}", entry->description, entry->timeStamp) : "no saved entry";
}

}  // namespace quenzo
