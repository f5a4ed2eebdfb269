/*
 * Rewrites data of older profiles in storage: loadout texts of the former layout, flags under
 * former keys, and the list of collected weapons. ConvertOldLoadoutTexts and MigrationsRoutine are
 * held back by stored markers, whereas MigrateStoredItems has none and relies on a duplicate check
 * when adding rewards. Conversion keeps the player's choices where it can and fills gaps through
 * StandIn, which depends on the loadout and on the campaign rewards. The routine spreads its work
 * over frames.
 */
#include "game/items/inventory/profile_migrations.h"

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::Contains;
using inventory::kSeparator;
using Names = std::vector<std::string>;

constexpr char kLoadoutConversionKey[] = "migrated.sniperSlot";
constexpr size_t kFlagsPerFrame = 6;

// The prefab names of the weapons that the finished campaign levels award.
Names CampaignRewards() {
  Names rewards;
  for (const auto& [box, levels] : SavedStatsTable::table()) {
    for (const auto& [level, stars] : levels) {
      // A level counts by being in the table; its stars are not looked at. Levels without an entry
      // in the item table add nothing.
      if (LevelItemTable::tagByScene().contains(level)) rewards.push_back(LevelItemTable::tagByScene().at(level));
    }
  }
  return rewards;
}

bool IsSniperWeapon(const std::string& name) {
  const Ref<ItemPrefab> weapon =
      ItemRegistry::GetByPrefabName(name) ? ItemRegistry::LoadWeaponComponent(name) : nullptr;
  return weapon && weapon->weaponCategory == WeaponCategory::kSniper;
}

// What fills a position that the conversion has emptied, if anything does.
std::string StandIn(const std::string& key, int category) {
  if (key == ItemStorageKeys::get_StandardLoadoutKey()) {
    if (category == WeaponCategory::kPrimary) return FixedWeapons::DefaultPrimaryName();
    if (category == WeaponCategory::kSpecial) return FixedWeapons::DefaultSpecialName();
    if (category == WeaponCategory::kSniper) return FixedWeapons::DefaultSniperName();
  } else if (key == ItemStorageKeys::get_EquippedListKey()) {
    if (category == WeaponCategory::kPrimary) return FixedWeapons::CampaignPrimaryName();
    const Names rewards = CampaignRewards();
    // The order matters: the first weapon that is both among the rewards and of the wanted
    // category is taken.
    for (const std::string& name :
         {FixedWeapons::DefaultSpecialName(), FixedWeapons::CampaignPrizeName(), FixedWeapons::DefaultSniperName()}) {
      if (Contains(rewards, name) && ItemRegistry::LoadWeaponComponent(name)->weaponCategory == category) return name;
    }
  }
  // Loadouts under other keys, and categories without a match, leave the position empty.
  return {};
}

// Loadouts once had five positions, with the sniper weapons spread among them.
std::string ConvertLoadoutText(const std::string& key, const std::string& text) {
  Names names = Text::Split(text, kSeparator);
  // Five names A, B, C, D, E become A, B, C, D, "", E. The text must hold at least one name for
  // `end() - 1` to be valid; the caller sees to it by converting only texts with a separator.
  names.insert(names.end() - 1, "");
  // A text of any other length, such as one already in the new layout, misses the count after the
  // insertion and is replaced by the default.
  if (names.size() != WeaponCategory::kCount) {
    Log::Error("The loadout \"{}\" under {} cannot be converted", text, key);
    return LoadoutTexts::DefaultLoadoutText(key);
  }

  std::string sniper;
  for (int category = 1; category <= WeaponCategory::kCount; ++category) {
    std::string& name = names[category - 1];
    if (!IsSniperWeapon(name)) continue;
    if (sniper.empty()) sniper = name;
    name = StandIn(key, category);
  }
  names[WeaponCategory::kSniper - 1] = sniper.empty() ? StandIn(key, WeaponCategory::kSniper) : sniper;

  std::string& special = names[WeaponCategory::kSpecial - 1];
  const std::string specialStandIn = StandIn(key, WeaponCategory::kSpecial);
  if (FixedWeapons::GetRestrictedPrefabNames().contains(special) && !specialStandIn.empty()) special = specialStandIn;
  return Text::Join(names, kSeparator);
}

void ResetLoadouts(const std::string& markerKey) {
  Storage::SetInt(markerKey, 1);
  for (const std::string& key : {ItemStorageKeys::get_StandardLoadoutKey(), ItemStorageKeys::get_EquippedListKey()}) {
    Storage::SetString(key, LoadoutTexts::DefaultLoadoutText(key));
  }
}

}  // namespace

void ProfileMigrations::ConvertOldLoadoutTexts() {
  if (Storage::GetInt(kLoadoutConversionKey) != 0) return;
  for (const std::string& key : LoadoutTexts::GetLoadoutTextKeys()) {
    const std::string text = Storage::GetString(key);
    if (!Text::Contains(text, kSeparator)) continue;
    // Guarded one by one, so a text that fails keeps its old value and the others are still
    // converted. The marker below is set either way.
    Guard(nullptr, "converting a loadout", [&] { Storage::SetString(key, ConvertLoadoutText(key, text)); });
  }
  Storage::SetInt(kLoadoutConversionKey, 1);
}

Routine ProfileMigrations::MigrationsRoutine(Ref<ItemManager> items) {
  // This step resets the loadouts too, under its own marker, before it moves any flag.
  if (!Storage::HasKey(ProfileMarkKeys::flagMigrationKey)) co_await FlagMigrationRoutine(items);
  for (const char* markerKey : ProfileMarkKeys::LoadoutResetKeys) {
    if (Storage::HasKey(markerKey)) continue;
    ResetLoadouts(markerKey);
    co_await NextFrame();
  }
}

Routine ProfileMigrations::FlagMigrationRoutine(Ref<ItemManager> items) {
  ResetLoadouts(ProfileMarkKeys::flagMigrationKey);
  const Names& sources = ItemLinks::LegacyItemKeys();
  for (size_t index = 0; index < sources.size(); ++index) {
    if (Storage::GetInt(sources[index], true) > 0) {
      // The two key lists run in parallel, so an entry added to one needs its partner at the same
      // index in the other. A count above 1 also becomes 1, and the former key keeps its value.
      Storage::SetInt(At(ItemLinks::MigratedItemKeys(), index), 1, true);
    }
    // With 14 keys the routine pauses after the 6th and the 12th. The setting is read anew each
    // time, so turning on synchronous loading midway ends the pauses.
    if ((index + 1) % kFlagsPerFrame == 0 && !items->get_LoadSynchronously()) co_await NextFrame();
  }
}

void ProfileMigrations::MigrateStoredItems() {
  Guard(nullptr, "updating the collected items", [] {
    Names collected = LoadoutTexts::GetCollectedItems();
    for (const std::string& reward : CampaignRewards()) {
      // Keeps a reward that was collected already, or that two levels share, from being listed
      // twice.
      if (!Contains(collected, reward)) collected.push_back(reward);
    }
    // The campaign's primary weapon once had to be found; who found it gets the next one.
    const auto legacy = std::ranges::find(collected, FixedWeapons::CampaignPrimaryName());
    if (legacy != collected.end()) *legacy = FixedWeapons::DefaultPrimaryName();
    Storage::SetString(ItemStorageKeys::get_CollectedItemsKey(), Text::Join(collected, kSeparator));
  });
}

}  // namespace quenzo
