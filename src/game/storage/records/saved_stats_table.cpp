/*
 * Keeps the campaign's best star counts in one table in memory, backed by a single JSON text in
 * Storage. The first call of table() parses that text, later calls hand out the same table, and
 * changes to it reach Storage only through Save. Parse and Serialize convert between text and
 * table, while MergeMax joins two tables, both on loading and when two stored texts are joined. As
 * an entry alone marks a box as open, these steps all keep boxes that have no levels.
 */
#include "game/storage/records/saved_stats_table.h"

#include <algorithm>

#include "engine/base/json.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/storage/prefs/typed_prefs.h"
#include "game/storage/storage.h"

namespace quenzo {

SavedStatsTable::Table& SavedStatsTable::table() {
  static Table stars = [] {
    Table loaded;
    // Indexing creates the empty entry that opens the box. The list of boxes must not be empty, or
    // front() has nothing to refer to.
    loaded[CampaignBoxes::All().front().name];
    MergeMax(loaded, Parse(GetStoredText()));
    return loaded;
  }();
  return stars;
}

void SavedStatsTable::Save() {
  Storage::SetString(ProgressKeys::get_CampaignStarsKey(), Serialize(table()));
}

void SavedStatsTable::UpdateProgress() {
  const std::vector<CampaignBox>& boxes = CampaignBoxes::All();
  const auto isOpen = [](const CampaignBox& box) { return table().contains(box.name); };
  // The reverse search stops at the last open box, and base() turns that into the box after it.
  // With A and B open out of A, B and C it gives C; with C open it gives end(), and nothing is
  // left to open.
  const auto next = std::find_if(boxes.rbegin(), boxes.rend(), isOpen).base();
  if (next != boxes.end() && TotalStars() >= next->starsToOpen) table()[next->name];
  Save();
}

void SavedStatsTable::WriteDerivedLists() {
  std::vector<std::string> boxes;
  std::vector<std::string> levels;
  for (const auto& [box, stars] : table()) {
    boxes.push_back(box);
    for (const auto& level : stars) {
      levels.push_back(level.first);
    }
  }
  ExtendedPrefs::SetStringArray(PreferenceKeys::get_OpenLevelsPrefKey(), levels);
  ExtendedPrefs::SetStringArray(PreferenceKeys::get_OpenBoxesPrefKey(), boxes);
}

int SavedStatsTable::TotalStars(const Table& stars) {
  int total = 0;
  for (const auto& box : stars) {
    for (const auto& level : box.second) {
      total += level.second;
    }
  }
  return total;
}

void SavedStatsTable::MergeMax(Table& into, const Table& other) {
  for (const auto& [box, levels] : other) {
    auto& merged = into[box];
    for (const auto& [level, count] : levels) {
      // A level that `into` lacks starts at 0 here and so takes the other count; 2 against 3 gives
      // 3.
      merged[level] = std::max(merged[level], count);
    }
  }
}

std::string SavedStatsTable::GetStoredText() {
  return Storage::GetString(ProgressKeys::get_CampaignStarsKey());
}

SavedStatsTable::Table SavedStatsTable::Parse(std::string_view text) {
  // Far more than a level can give, yet no sum of such counts overflows.
  constexpr int64_t kMostStars = 1000;
  Table stars;
  const JsonValue document = JsonValue::Parse(text).value_or(JsonValue());
  if (!document.IsObject()) return stars;
  for (const auto& [box, levels] : document.AsObject()) {
    if (!levels.IsObject()) continue;
    auto& counts = stars[box];
    for (const auto& [level, count] : levels.AsObject()) {
      // A count of -4 becomes 0 and one of 5000 becomes 1000.
      if (count.IsInt()) counts[level] = static_cast<int>(std::clamp<int64_t>(count.AsInt64(), 0, kMostStars));
    }
  }
  return stars;
}

std::string SavedStatsTable::Serialize(const Table& stars) {
  JsonObject document;
  for (const auto& [box, levels] : stars) {
    document[box] = JsonValue::ObjectOf(levels);
  }
  return JsonValue(std::move(document)).ToString();
}

std::string SavedDataUtils::MergeStatsMax(std::string_view a, std::string_view b) {
  SavedStatsTable::Table merged = SavedStatsTable::Parse(a);
  SavedStatsTable::MergeMax(merged, SavedStatsTable::Parse(b));
  return SavedStatsTable::Serialize(merged);
}

}  // namespace quenzo
