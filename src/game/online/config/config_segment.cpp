/*
 * Reads one segment of players from its JSON node; a node that is no object gives a segment with
 * the defaults.
 */
#include "game/online/config/config_segment.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {

ConfigSegment ConfigSegment::FromDictionary(const std::string& name, const JsonValue& node) {
  ConfigSegment segment(name);
  if (!node.IsObject()) return segment;
  const JsonObject& members = node.AsObject();
  segment.minimum = JsonDictionary::GetInt(members, "minDay").value_or(0);
  // A segment without "maxDay" fits nobody: SelectVariant counts days from 1, and 1 <= 0 fails.
  segment.maximum = JsonDictionary::GetInt(members, "maxDay").value_or(0);
  segment.purchased = JsonDictionary::GetBool(members, "payer").value_or(false);
  return segment;
}

}  // namespace quenzo
