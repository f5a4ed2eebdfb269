/*
 * Keeps two lists of level names in string storage, each in a format of its own: the coin list as
 * one text joined by '#', the gem list as a JSON list. Load and Save must agree on the key and the
 * format of each kind.
 */
#include "game/storage/stored_json_lists.h"

#include <fmt/ranges.h>

#include "engine/base/json.h"
#include "engine/base/text.h"
#include "game/core/definitions/progress_keys.h"
#include "game/storage/storage.h"

namespace quenzo {

std::vector<std::string> StoredJsonLists::Load(CampaignBonus found) {
  std::vector<std::string> levels;
  if (found == CampaignBonus::Coin) {
    levels = Text::Split(Storage::GetString(ProgressKeys::get_CampaignCoinsFoundKey()), '#');
    // Empty pieces are dropped, so "a##b" gives a and b.
    std::erase(levels, "");
    return levels;
  }
  const std::optional<JsonValue> stored =
      JsonValue::Parse(Storage::GetString(ProgressKeys::get_CampaignGemsFoundKey()));
  if (!stored || !stored->IsList()) return levels;
  for (const JsonValue& level : stored->AsList()) {
    // Entries that are not text are passed over; the others still count.
    if (level.IsString()) levels.push_back(level.AsString());
  }
  return levels;
}

void StoredJsonLists::Save(CampaignBonus found, const std::vector<std::string>& levels) {
  if (found == CampaignBonus::Coin) {
    Storage::SetString(ProgressKeys::get_CampaignCoinsFoundKey(), fmt::to_string(fmt::join(levels, "#")));
  } else {
    Storage::SetString(ProgressKeys::get_CampaignGemsFoundKey(), JsonValue::ListOf(levels).ToString());
  }
}

}  // namespace quenzo
