/*
 * Lends the player a weapon for a number of matches and afterwards puts back what it replaced.
 * GrantTrialItem notes the length and the replaced weapon, CountDownTrialItems takes off a match,
 * and ExpireTrialItem restores the loadout, removes the weapon and moves its tag to the expired
 * ones. The records live in `trialItems` and `expiredTrialTags`, are read from storage on waking
 * and on resuming, and are written when the application pauses. The restoring relies on the trial
 * weapon still being owned and in the loadout, so it has to come before the removal.
 */
#include "game/items/inventory/weapon_trials.h"

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::FirstWhere;

constexpr char kTrialsKey[] = "items.trials";
constexpr char kRunningMember[] = "running";
constexpr char kExpiredMember[] = "expired";
constexpr char kMatchesMember[] = "matchesLeft";
constexpr char kReplacedMember[] = "replaced";

// It depends on how well the player has been doing.
int TrialLength() {
  // The length from the rules stands unless the lookup below supplies another.
  int matches = EconomyRules::Get().trialMatches;
  Guard(nullptr, "reading the length of a trial", [&] {
    matches = ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance()->GetTier()
                                            : MatchRating::get_Instance().GetBracketValue();
  });
  return matches;
}

void ReportEndOfTrials() {
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->OnTutorialLoadout();
  } else {
    MatchRating::OnTutorialLoadout();
  }
}

auto HasTag(const std::string& tag) {
  // The tag is captured by value, because the predicate outlives this call and may outlive the
  // string that was passed in.
  return [tag](const ItemManager::Entry& entry) { return ItemResources::TagOf(entry->weapon) == tag; };
}

}  // namespace

QUENZO_REGISTER(WeaponTrials);

void WeaponTrials::Awake() {
  Instance = this;
  items = GetComponent<ItemManager>();
  LoadTrialItems();
}

// Changes made since the last save reach storage here, before a paused application can be ended.
// Resuming reads the same records back.
void WeaponTrials::OnApplicationPause(bool paused) {
  if (paused) {
    SaveTrialItems();
  } else {
    LoadTrialItems();
  }
}

void WeaponTrials::GrantTrialItem(const std::string& tag) {
  Guard(this, "granting a trial", [&] {
    const ItemManager::Entry entry = items->AddOwnedWeaponByTag(tag);
    if (!entry) return;

    const int category = entry->get_Item()->weaponCategory;
    // Looked for before the trial weapon joins the loadout; afterwards the search could find the
    // trial weapon itself.
    const ItemManager::Entry replaced = FirstWhere(items->weaponSlots, [&](const ItemManager::Entry& slot) {
      return slot->get_Item()->weaponCategory == category;
    });
    if (!replaced) Log::Warning("The trial of \"{}\" replaces no weapon", tag);
    // An empty tag means that nothing was replaced, and ExpireTrialItem then restores nothing.
    // Granting the same tag again overwrites its record and starts the count afresh.
    trialItems[tag] = {.remainingMatches = TrialLength(),
                       .replacedTag = replaced ? ItemResources::TagOf(replaced->weapon) : ""};

    items->AddWeaponToLoadout(entry);
    items->RememberSelectedCategory(items->currentWeaponIndex);
  });
}

void WeaponTrials::CountDownTrialItems() {
  // Matches of last player standing use up no trial.
  if (ModeFlags::Current().isLastStanding) return;
  Guard(this, "counting down the trials", [&] {
    // The loop below looks for each weapon among the loaded prefabs, so the loading must be
    // complete.
    items->CompleteLoading();
    // The ended trials are gathered first and expired afterwards, because ExpireTrialItem erases
    // from `trialItems`, which must not happen while the loop is walking through it.
    Tags ended;
    for (auto& [tag, trial] : trialItems) {
      // A match whose set bars the weapon does not count.
      if (std::ranges::find(items->loadedPrefabs, tag, ItemResources::TagOf) == items->loadedPrefabs.end()) continue;
      // A trial with 1 match left drops to 0 and ends now. One that was stored with 0 stays at 0
      // and ends as well, instead of going negative.
      trial.remainingMatches = std::max(0, trial.remainingMatches - 1);
      if (trial.remainingMatches == 0) ended.push_back(tag);
    }
    if (ended.empty()) return;

    for (const std::string& tag : ended) {
      ExpireTrialItem(tag);
    }
    // Raised once for all the trials that ended together, when their weapons have been dealt with.
    trialItemsExpired.Raise();
    ReportEndOfTrials();
  });
}

void WeaponTrials::ExpireTrialItem(const std::string& tag) {
  if (!trialItems.contains(tag)) return;
  // A copy, as the record it comes from is erased further down.
  if (const std::string replacedTag = trialItems.at(tag).replacedTag; !replacedTag.empty()) {
    Guard(this, "restoring the weapon that a trial replaced", [&] { RestoreReplacedWeapon(tag, replacedTag); });
  }
  Guard(this, "ending a trial", [&] {
    std::erase_if(items->ownedWeapons, HasTag(tag));
    // A weapon can be on trial more than once, but its tag is listed once.
    if (!inventory::Contains(expiredTrialTags, tag)) expiredTrialTags.push_back(tag);
    trialItems.erase(tag);
    if (ArmouryVisibility::IsLobbyShown()) {
      LobbyHub::Instance->ListCategory(LobbyHub::Instance->get_Choice()->get_Current());
      LobbyHub::Instance->RefreshCategoryCells();
    }
  });
}

void WeaponTrials::RestoreReplacedWeapon(const std::string& expiredTag, const std::string& replacedTag) {
  // The registry's category counts from 0 and `weaponCategory` from 1, hence the `position + 1`
  // here and in RestoreDefaultWeapon.
  const int position = ItemRegistry::GetCategory(replacedTag);
  const auto canStandIn = [&](const ItemManager::Entry& entry) {
    // The expired weapon is still among the owned ones at this point, so it has to be ruled out by
    // its tag.
    return entry->get_Item()->weaponCategory == position + 1 && ItemResources::TagOf(entry->weapon) != expiredTag;
  };
  ItemManager::Entry entry =
      FirstWhere(items->ownedWeapons, HasTag(ChainOwnership::LastOwnedInChainOrSpecial(replacedTag)));
  if (!entry) entry = FirstWhere(items->ownedWeapons, canStandIn);

  if (entry) {
    items->AddWeaponToLoadout(entry);
  } else {
    RestoreDefaultWeapon(expiredTag, position);
  }
}

// Used when no owned weapon can take the slot. It clears the slot in the equipped list, writes the
// default into the saved texts of the sets concerned, and then has the loadout rebuilt from them.
void WeaponTrials::RestoreDefaultWeapon(const std::string& expiredTag, int position) {
  LoadoutTexts::WriteLoadoutSlot(ItemStorageKeys::get_EquippedListKey(), "", position);
  // Snipers and melee weapons also have sets of their own, whose saved texts have to name a
  // default too.
  if (position + 1 == WeaponCategory::kSniper) {
    LoadoutTexts::WriteLoadoutSlot(LoadoutTexts::loadoutSets().at(WeaponSet::kSnipersOnly).storageKey,
                                   FixedWeapons::DefaultSniperName(), position);
  } else if (position + 1 == WeaponCategory::kMelee) {
    LoadoutTexts::WriteLoadoutSlot(LoadoutTexts::loadoutSets().at(WeaponSet::kMeleeOnly).storageKey,
                                   FixedWeapons::DefaultMeleeName(), position);
  }
  // The defaults are one text with a name for each slot, so position 2 takes the third name.
  const Tags defaults = Text::Split(LoadoutTexts::DefaultLoadoutFull(), inventory::kSeparator);
  LoadoutTexts::WriteLoadoutSlot(LoadoutTexts::loadoutSets().at(WeaponSet::kStandard).storageKey,
                                 At(defaults, position), position);

  if (std::ranges::none_of(items->weaponSlots, HasTag(expiredTag))) {
    Log::Error("The trial weapon \"{}\" was not in the loadout", expiredTag);
  }
  // Only now, or the texts would put the trial weapon back.
  items->RebuildLoadout(WeaponSet::kStandard);
}

// False as well while no instance exists, and for a trial that has no matches left but has not
// been expired yet.
bool WeaponTrials::IsOnTrial(const std::string& tag) {
  if (!Instance) return false;
  const auto trial = Instance->trialItems.find(tag);
  return trial != Instance->trialItems.end() && trial->second.remainingMatches > 0;
}

// Forgets the trial without touching the weapon: nothing is taken from the owned ones and nothing
// is restored. The expired mark and the discount go too. The answer tells whether a trial was
// still recorded, so it is false for one that had already expired.
bool WeaponTrials::RemoveItemByTag(const std::string& tag) {
  if (tag.empty()) {
    Log::Error("There is no item whose trial could be forgotten");
    return false;
  }
  const bool wasOnTrial = Instance->trialItems.erase(tag) > 0;
  std::erase(Instance->expiredTrialTags, tag);
  PersonalDiscounts::Instance->RemoveDiscount(tag);
  return wasOnTrial;
}

void WeaponTrials::SaveTrialItems() const {
  // Running trials are stored as an object keyed by tag, each with its matches left and the
  // replaced tag; the expired ones are a plain list of tags. LoadTrialItems reads the same member
  // names.
  JsonObject running;
  for (const auto& [tag, trial] : trialItems) {
    running[tag] = JsonObject{{kMatchesMember, trial.remainingMatches}, {kReplacedMember, trial.replacedTag}};
  }
  const JsonList expired(expiredTrialTags.begin(), expiredTrialTags.end());
  Storage::SetString(kTrialsKey, Json::Serialize(JsonObject{{kRunningMember, running}, {kExpiredMember, expired}}));
}

void WeaponTrials::LoadTrialItems() {
  Guard(this, "loading the trials", [this] {
    const JsonObject stored = inventory::ReadStoredObject(kTrialsKey);
    // A member that is absent from storage leaves the records in memory as they are.
    if (stored.contains(kRunningMember)) {
      OrderedMap<std::string, TrialItem> running;
      for (const auto& [tag, trial] : stored.at(kRunningMember).AsObject()) {
        running[tag] = {trial.AsObject().at(kMatchesMember).ToInt(), trial.AsObject().at(kReplacedMember).AsString()};
      }
      // Swapped in when every entry has been read, so that a malformed one cannot leave the trials
      // half loaded. The expired tags are handled the same way.
      trialItems = std::move(running);
    }
    if (stored.contains(kExpiredMember)) {
      Tags expired;
      for (const JsonValue& tag : stored.at(kExpiredMember).AsList()) {
        expired.push_back(tag.AsString());
      }
      expiredTrialTags = std::move(expired);
    }
  });
}

}  // namespace quenzo
