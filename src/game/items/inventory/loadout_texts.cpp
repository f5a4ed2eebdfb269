/*
 * Keeps loadouts in storage as texts with one position per weapon category, and supplies the
 * default when a text is missing. Reading repairs: a text that is too short is replaced by its
 * default and stored, and writing a slot reads first, so it starts from a full text. Each set
 * pairs its storage key with a function that makes its default, while the campaign's equipped list
 * stands outside the sets and has a default of its own.
 */
#include "game/items/inventory/loadout_texts.h"

#include <array>

#include "engine/base/text.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::kSeparator;

constexpr char kMeleeOnlyKey[] = "loadout.meleeOnly";
constexpr char kSnipersOnlyKey[] = "loadout.snipersOnly";

// Names left out of the braces become empty strings, so three names still give kCount positions. A
// shorter text would be taken for a missing one by ReadLoadoutText.
std::string LoadoutText(const std::array<std::string, WeaponCategory::kCount>& names) {
  return Text::Join(names, kSeparator);
}

}  // namespace

const OrderedMap<int, LoadoutTexts::LoadoutSetRecord>& LoadoutTexts::loadoutSets() {
  // The defaults are kept as functions, not texts, so the full loadout is worked out when it is
  // asked for and follows the state of the training then.
  static const OrderedMap<int, LoadoutSetRecord> sets = {
      {WeaponSet::kStandard, {ItemStorageKeys::get_StandardLoadoutKey(), DefaultLoadoutFull}},
      {WeaponSet::kMeleeOnly, {kMeleeOnlyKey, DefaultLoadoutFixed}},
      {WeaponSet::kSnipersOnly, {kSnipersOnlyKey, DefaultLoadoutWithExtra}},
      {WeaponSet::kPeaceful, {ItemStorageKeys::PeacefulLoadoutKey, DefaultLoadoutFallback}},
  };
  return sets;
}

std::vector<std::string> LoadoutTexts::GetLoadoutTextKeys() {
  // The equipped list is added by hand because it is no set and the loop would not find it.
  std::vector<std::string> keys = {ItemStorageKeys::get_EquippedListKey()};
  for (const auto& [setId, set] : loadoutSets()) {
    keys.push_back(set.storageKey);
  }
  return keys;
}

// Storage creates a key that it is asked about as "0", so a text counts as missing whenever it lacks its positions.
std::string LoadoutTexts::ReadLoadoutText(const std::string& storageKey) {
  std::string text = Storage::GetString(storageKey);
  // The text "0" splits into one piece, fewer than kCount, and so gives way to the default. A text
  // with more positions than needed is left as it is.
  if (Text::Split(text, kSeparator).size() < WeaponCategory::kCount) {
    text = DefaultLoadoutText(storageKey);
    Storage::SetString(storageKey, text);
  }
  return text;
}

void LoadoutTexts::WriteLoadoutSlot(const std::string& storageKey, const std::string& weaponName, int position) {
  // Going through ReadLoadoutText ensures the list has at least kCount positions before one is
  // replaced. The position counts from 0, unlike the weapon's category.
  std::vector<std::string> names = Text::Split(ReadLoadoutText(storageKey), kSeparator);
  At(names, position) = weaponName;
  Storage::SetString(storageKey, Text::Join(names, kSeparator));
}

void LoadoutTexts::StoreWeaponInLoadoutTexts(const Ref<ItemPrefab>& weapon) {
  // A set of ids drops repeats, so each text is written once. A weapon allowed only in the
  // snipers' set is written to two texts, that one and the standard one.
  std::set<int> setIds(weapon->allowedModes.begin(), weapon->allowedModes.end());
  setIds.insert(WeaponSet::kStandard);
  for (const int setId : setIds) {
    if (loadoutSets().contains(setId)) {
      WriteLoadoutSlot(loadoutSets().at(setId).storageKey, weapon->name(), weapon->weaponCategory - 1);
    } else {
      // An unknown id is logged and passed over, and the remaining sets are still written.
      Log::Error("{} is allowed in the loadout set {}, which does not exist", weapon->name(), setId);
    }
  }
}

std::vector<std::string> LoadoutTexts::GetCollectedItems() {
  // Dropping empty pieces makes an empty text give no names instead of one empty name.
  return Text::Split(Storage::GetString(ItemStorageKeys::get_CollectedItemsKey()), kSeparator, Text::Empty::Remove);
}

// loadout.cpp has its own copy of this rule, and the two agree only as long as they are changed
// together.
bool LoadoutTexts::IsAllowedInCampaign(const std::string& prefabName) {
  const std::array mustBeFound = {FixedWeapons::lastDefaultName(), FixedWeapons::DefaultPrimaryName(),
                                  FixedWeapons::DefaultSniperName(), FixedWeapons::DefaultSpecialName()};
  return !inventory::Contains(mustBeFound, prefabName) || inventory::Contains(GetCollectedItems(), prefabName);
}

std::string LoadoutTexts::HeldBackFromCampaign(int category) {
  if (!inventory::IsInCampaign() || category < 1) return {};
  const std::vector<std::string> names =
      Text::Split(ReadLoadoutText(ItemStorageKeys::get_StandardLoadoutKey()), kSeparator, Text::Empty::Keep);
  // Guards the index below: with six positions stored, category 7 gives an empty answer instead of
  // reading past the end.
  if (category > std::ssize(names)) return {};
  const std::string& name = names[category - 1];
  return name.empty() || IsAllowedInCampaign(name) ? std::string() : name;
}

std::string LoadoutTexts::DefaultLoadoutText(const std::string& storageKey) {
  for (const auto& [setId, set] : loadoutSets()) {
    if (set.storageKey == storageKey) return set.defaultTextProvider();
  }
  // The equipped list's key belongs to no set, so reaching this line with it is normal. Other keys
  // are logged and get the same default.
  if (storageKey != ItemStorageKeys::get_EquippedListKey()) Log::Error("\"{}\" is no loadout's key", storageKey);
  return DefaultLoadoutEquipped();
}

std::string LoadoutTexts::DefaultLoadoutFull() {
  // Until the training is finished the last three names are left out, and their positions stay
  // empty.
  if (!TrainingState::get_IsTrainingFinished()) {
    return LoadoutText(
        {FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultBackupName(), FixedWeapons::DefaultMeleeName()});
  }
  return LoadoutText({FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultBackupName(),
                      FixedWeapons::DefaultMeleeName(), FixedWeapons::DefaultSpecialName(),
                      FixedWeapons::DefaultSniperName(), FixedWeapons::lastDefaultName()});
}

std::string LoadoutTexts::DefaultLoadoutEquipped() {
  return LoadoutText(
      {FixedWeapons::CampaignPrimaryName(), FixedWeapons::DefaultBackupName(), FixedWeapons::DefaultMeleeName()});
}

// Used directly while in the training level and tied to no storage key, so it does not replace a
// stored loadout.
std::string LoadoutTexts::DefaultLoadoutStarter() {
  return LoadoutText({"", FixedWeapons::DefaultBackupName(), FixedWeapons::DefaultMeleeName()});
}

// The empty strings hold places: they put the sniper rifle fifth, which is its category's
// position.
std::string LoadoutTexts::DefaultLoadoutWithExtra() {
  return LoadoutText(
      {"", FixedWeapons::DefaultBackupName(), FixedWeapons::DefaultMeleeName(), "", FixedWeapons::DefaultSniperName()});
}

// Serves both as the default of the melee-only set and as the whole loadout of last player
// standing online.
std::string LoadoutTexts::DefaultLoadoutFixed() {
  return LoadoutText({"", "", FixedWeapons::DefaultMeleeName()});
}

// Puts the peaceful melee weapon third, the position the default melee weapon has in the other
// texts.
std::string LoadoutTexts::DefaultLoadoutFallback() {
  return LoadoutText({"", "", FixedWeapons::fallbackWeaponName()});
}

}  // namespace quenzo
