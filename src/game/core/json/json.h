#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace quenzo {

// JSON as the game reads and writes it. The reader forgives much, because saved records and server replies rely on
// that; see `JsonParser`.
class Json {
 public:
  // A null value for an empty or malformed text. Never throws.
  static JsonValue ParseOrNull(std::string_view text);
  // Compact, and ASCII only.
  static std::string Serialize(const JsonValue& value);

  // One log line's worth about an entry of the platform's cloud saves.
  struct SaveEntry {
    std::string description;
    std::string timeStamp;
  };
  static std::string DescribeSaveEntry(const SaveEntry* entry);
};

}  // namespace quenzo
