/*
 * Turns the kill and death tallies into a JSON text of ratios for each weapon and tier, at most
 * once per interval. Gathering and marking are separate: GatherIfDue leaves the stored time alone,
 * so the statistics stay due until MarkSent is called. Errors while gathering cost the statistics,
 * not the caller's work.
 */
#include "game/online/services/weapon_statistics.h"

#include "engine/base/date_time.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/json/json.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/storage/records/weapon_tier_tallies.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr double kHoursBetweenUploads = 20;
constexpr int kPerMille = 1000;
constexpr char kUpgradeCountPrefix[] = "weapon.upgrades.";

bool IsDue() {
  const auto sent = DateTime::TryParse(PlayerPrefs::GetString(PreferenceKeys::WeaponsSentAtPrefKey));
  // A missing or unreadable time counts as due. After 19.5 hours nothing is gathered; from 20 on
  // it is.
  return !sent || (DateTime::UtcNow() - *sent).TotalHours() >= kHoursBetweenUploads;
}

// For each tier, the kills per thousand deaths.
JsonObject RatiosOf(const std::string& weapon) {
  const auto& kills = WeaponTierTallies::get_KillsTable();
  JsonObject ratios;
  // The deaths lead, so a tier with kills but no deaths does not appear.
  for (const auto& [tier, deaths] : At(WeaponTierTallies::get_DeathsTable(), weapon)) {
    // Skipped, since the division below needs a count other than zero.
    if (deaths == 0) {
      Log::Warning("The statistics of {} have an empty count", weapon);
      continue;
    }
    const bool counted = kills.contains(weapon) && At(kills, weapon).contains(tier);
    const std::int64_t count = counted ? At(At(kills, weapon), tier) : 0;
    // Multiplied before dividing to keep the fraction: 3 kills in 2 deaths give 3000 / 2 = 1500.
    ratios[std::to_string(tier)] = count * kPerMille / deaths;
  }
  return ratios;
}

// Empty for a weapon that the game no longer has.
std::string DisplayNameOf(const std::string& weapon) {
  const ItemRecord* record = ItemRegistry::GetByPrefabName(weapon);
  const Ref<ItemPrefab> item = record ? ItemRegistry::LoadWeaponComponent(weapon) : nullptr;
  if (!item) return {};
  const std::string name = item->GetLocalizedNameAlt();
  // Ordinary weapons go by name alone. The sign-in reward and weapons with a reserved tag also get
  // a number, one above their stored upgrade count: a count of 2 gives the name followed by 3.
  if (weapon != FixedWeapons::SignInRewardName() &&
      !std::ranges::count(FixedWeapons::reservedTags(), record->get_Tag())) {
    return name;
  }
  return fmt::format("{} {}", name, Storage::GetInt(kUpgradeCountPrefix + weapon) + 1);
}

std::string Gather() {
  JsonObject weapons;
  for (const auto& [weapon, counts] : WeaponTierTallies::get_DeathsTable()) {
    const std::string name = DisplayNameOf(weapon);
    if (name.empty()) {
      Log::Warning("The statistics name an unknown weapon: {}", weapon);
    } else if (!weapons.try_emplace(name, RatiosOf(weapon)).second) {
      // Names are the keys of the result, so a clash would lose one weapon's figures; GatherIfDue
      // catches this and leaves out the whole set.
      throw InvalidOperation("two weapons are called " + name);
    }
  }
  if (weapons.empty()) return {};
  return Json::Serialize(JsonObject{{"version", VersionTag::get_VersionTag()}, {"weapons", weapons}});
}

}  // namespace

std::string WeaponStatistics::GatherIfDue() {
  try {
    return IsDue() ? Gather() : "";
  } catch (const Error& error) {
    Log::Warning("The weapon statistics are left out: {}", error.what());
    return {};
  }
}

void WeaponStatistics::MarkSent() {
  PlayerPrefs::SetString(PreferenceKeys::WeaponsSentAtPrefKey, DateTime::UtcNow().ToString("s"));
}

}  // namespace quenzo
