/*
 * Tallies weapon and worn-item use in memory and keeps them in PlayerPrefs as JSON text. The
 * single instance reads the saved tallies when it is first asked for. Each count then raises the
 * overall total and the bucket of the player's present tier, and for worn items the bucket of the
 * present level too. Storage is written when a caller passes save or calls a save method, so later
 * counts live in memory alone until then. The queries share one search for the highest count.
 */
#include "game/progression/appearance/usage_counters.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

using Counts = UsageCounters::Counts;

constexpr char keyWeaponCounts[] = "usage.weapons";
constexpr char keyWeaponCountsByTier[] = "usage.weaponsByTier";
constexpr char keyWornCounts[] = "usage.worn";
constexpr char keyWornCountsByTier[] = "usage.wornByTier";
constexpr char keyWornCountsByLevel[] = "usage.wornByLevel";

JsonValue Load(const char* key) {
  return Json::ParseOrNull(PlayerPrefs::GetString(key));
}

void Save(const char* key, const JsonValue& value) {
  PlayerPrefs::SetString(key, Json::Serialize(value));
}

// A missing or malformed record gives an empty tally. A value that is not a number is dropped,
// while its neighbours are kept.
Counts ReadCounts(const JsonValue& saved) {
  Counts counts;
  if (!saved.IsObject()) return counts;
  for (const auto& [name, count] : saved.AsObject()) {
    if (count.IsNumber()) counts[name] = count.ToInt();
  }
  return counts;
}

std::vector<Counts> ReadTiers(const JsonValue& saved) {
  std::vector<Counts> tiers;
  if (saved.IsList()) std::ranges::transform(saved.AsList(), std::back_inserter(tiers), &ReadCounts);
  // There is one bucket for each tier threshold, whatever was saved: an absent or short list is
  // filled up with empty tallies, and a longer one loses its tail. The counting methods index the
  // list by tier, so they need the full length even on a first run.
  tiers.resize(ExperienceController::tierThresholds().size());
  return tiers;
}

JsonList TiersToJson(const std::vector<Counts>& tiers) {
  JsonList list;
  std::ranges::transform(tiers, std::back_inserter(list), &JsonValue::ObjectOf<Counts>);
  return list;
}

std::vector<std::string> MostUsed(const Counts& counts) {
  // Starting at 1 keeps out names with a count of 0, and an empty tally gives an empty list. With
  // a at 3, b at 5 and c at 5, a sets the mark to 3, b clears the list and raises it to 5, and c
  // joins b.
  int most = 1;
  std::vector<std::string> names;
  for (const auto& [name, count] : counts) {
    if (count > most) {
      most = count;
      names.clear();
    }
    if (count == most) names.push_back(name);
  }
  return names;
}

}  // namespace

UsageCounters& UsageCounters::get_Instance() {
  static UsageCounters instance;
  return instance;
}

UsageCounters::UsageCounters()
    : weaponCounts(ReadCounts(Load(keyWeaponCounts))),
      weaponCountsByTier(ReadTiers(Load(keyWeaponCountsByTier))),
      wornCounts(ReadCounts(Load(keyWornCounts))),
      wornCountsByTier(ReadTiers(Load(keyWornCountsByTier))) {
  const JsonValue byLevel = Load(keyWornCountsByLevel);
  if (!byLevel.IsObject()) return;
  for (const auto& [key, counts] : byLevel.AsObject()) {
    // JSON keys are text, so the level that SaveWornItemCounts wrote as a string is parsed back
    // here. A key that is not a whole number is skipped.
    if (const std::optional<int> level = TryParse<int>(key)) wornCountsByLevel[*level] = ReadCounts(counts);
  }
}

void UsageCounters::CountWeaponUse(const std::string& name, bool save) {
  ++weaponCounts[name];
  ++weaponCountsByTier[ExperienceController::GetTierFromLiveLevel()][name];
  if (save) SaveWeaponCounts();
}

void UsageCounters::CountWornItemUse(const std::string& name, bool save) {
  ++wornCounts[name];
  ++wornCountsByTier[ExperienceController::GetTierFromLiveLevel()][name];
  ++wornCountsByLevel[PlayerExperience::Instance->get_CurrentLevel()][name];
  if (save) SaveWornItemCounts();
}

void UsageCounters::SaveWeaponCounts() const {
  Save(keyWeaponCounts, JsonValue::ObjectOf(weaponCounts));
  Save(keyWeaponCountsByTier, TiersToJson(weaponCountsByTier));
  PlayerPrefs::Save();
}

void UsageCounters::SaveWornItemCounts() const {
  JsonObject byLevel;
  for (const auto& [level, counts] : wornCountsByLevel) {
    byLevel[std::to_string(level)] = JsonValue::ObjectOf(counts);
  }
  Save(keyWornCounts, JsonValue::ObjectOf(wornCounts));
  Save(keyWornCountsByLevel, byLevel);
  Save(keyWornCountsByTier, TiersToJson(wornCountsByTier));
  PlayerPrefs::Save();
}

std::vector<std::string> UsageCounters::GetMostUsedWeapons() const {
  return MostUsed(weaponCounts);
}

std::vector<std::string> UsageCounters::GetMostUsedWeaponsInTier(int tier) const {
  return MostUsed(At(weaponCountsByTier, tier));
}

std::vector<std::string> UsageCounters::GetMostUsedWornItems() const {
  return MostUsed(wornCounts);
}

std::vector<std::string> UsageCounters::GetMostUsedWornItemsInTier(int tier) const {
  return MostUsed(At(wornCountsByTier, tier));
}

std::vector<std::string> UsageCounters::GetMostUsedWornItemsAtLevel(int level) const {
  const auto found = wornCountsByLevel.find(level);
  // Levels get an entry when something is first counted at them, so one without an entry gives an
  // empty list.
  return found == wornCountsByLevel.end() ? std::vector<std::string>() : MostUsed(found->second);
}

}  // namespace quenzo
