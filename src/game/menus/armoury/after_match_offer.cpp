/*
 * Picks at most one item to offer the player after a match and opens its panel. ShowItemOffer
 * first tries the pending list; once that route is open it never goes on to the rules, even if
 * nothing came of it. Otherwise the rules gather unowned items at the player's tier and take the
 * first one priced beyond the coins in reach, then beyond the gems, then a random weapon from
 * PickRandomTierWeapon. Both routes end in SpawnItemOffer. No state is kept here: ownership is
 * read from Storage, and the pending tags belong to PendingItemOffers.
 */
#include "game/menus/armoury/after_match_offer.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/pending_item_offers.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/trial_offer_groups.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/widgets/item_offer_panel.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Where no item is offered after a match: the peaceful maps and the duel, which ends on its own panel, and for the
// offers picked by the rules also a game on the local network.
bool PendingOffersBlocked() {
  return inventory::OnPeacefulMap() || ModeFlags::Current().isDuel;
}

bool RuleOffersBlocked() {
  return PendingOffersBlocked() || (inventory::IsMultiplayer() && !inventory::IsInternetMatch());
}

// The player's level as an index into a table of the given length.
int LevelIndex(size_t length) {
  // Without a PlayerExperience instance the player counts as level 1.
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  // Levels past the end use the last entry: level 9 in a table of 5 gives index 4. The inner max
  // keeps the upper bound from falling below the lower one for length 0; the result is then 0,
  // which is no valid index, so TableEntry tests for an empty table first.
  return std::clamp(level, 0, std::max(0, static_cast<int>(length) - 1));
}

int TableEntry(const std::vector<int>& table) {
  return table.empty() ? 0 : table[LevelIndex(table.size())];
}

// The balancer in force holds an offer for the player.
bool BalancingAllowsOffer() {
  // The cohort flag decides which of two systems is asked. With the balancer in force but no
  // instance of it, no offer is allowed.
  if (ExperimentCohort::UseBalancer) {
    const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
    return balancer && balancer->offerNoticePending;
  }
  return MatchRating::get_Instance().ratingNoticePending;
}

// Neither lent for a trial nor under a running personal discount.
bool IsOfferable(const PersonalDiscounts& discounts, const std::string& tag) {
  return !WeaponTrials::IsOnTrial(tag) && !discounts.HasDiscountStamp(tag);
}

// The prefab names that the offer table gives a category at the player's tier.
const std::vector<std::string>* NamesAtTier(const TrialOfferGroups::TrialOffers& table, int category, int tier) {
  // The result points into the caller's table, so that table must outlive it. It is null for a
  // category without an entry and for a tier outside the category's list.
  const auto found = table.find(category);
  if (found == table.end() || tier < 0 || tier >= static_cast<int>(found->second.size())) return nullptr;
  return &found->second[tier];
}

// 1 for owned, 0 for not owned, and nothing for an item that the purchase tables do not know.
std::optional<int> OwnedState(const std::string& tag) {
  // Ownership takes two lookups, from tag to alternative key and from there to storage key; a miss
  // in either gives nothing.
  const auto& altKeys = FixedWeapons::altKeyByTag();
  const auto altKey = altKeys.find(tag);
  if (altKey == altKeys.end()) return std::nullopt;
  const auto& storageKeys = FixedWeapons::storageKeyByAltKey();
  const auto storageKey = storageKeys.find(altKey->second);
  if (storageKey == storageKeys.end()) return std::nullopt;
  const int stored = Storage::GetInt(storageKey->second, true);
  // Other stored values count as unknown too, so such an item is neither counted as owned nor
  // offered by PickRandomTierWeapon.
  if (stored == 1 || stored == 0) return stored;
  return std::nullopt;
}

}  // namespace

int AfterMatchOffer::CoinsOutOfReach() {
  // With a table entry of 50 and a balance of 120 the result is 200. The caller compares strictly,
  // so a price of 200 is still in reach and 201 is not.
  return TableEntry(PlayerExperience::coinRewards()) + Storage::GetInt(CoinsCurrency::CoinsKey) + 30;
}

int AfterMatchOffer::GemsOutOfReach() {
  return TableEntry(PlayerExperience::gemRewards()) + Storage::GetInt(GemsCurrency::GemsKey);
}

void AfterMatchOffer::ShowItemOffer(bool skipPending, const Ref<Transform>& parent, const std::string& layerName) {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (items) items->CompleteLoading();
  const Ref<PendingItemOffers> pending = PendingItemOffers::Instance;
  if (!PendingOffersBlocked() && !skipPending && items && pending && !pending->pendingOfferTags.empty() &&
      TrainingState::get_IsTrainingFinished()) {
    // A copy, because the loop erases from the live list, which would invalidate the iterators of
    // a loop over it.
    const ItemManager::Tags snapshot = pending->pendingOfferTags;
    for (const std::string& tag : snapshot) {
      bool offered = false;
      try {
        // A tag is matched through the registry: the loaded object's name gives a record, and the
        // record gives the tag.
        const auto loaded = std::ranges::find_if(items->loadedPrefabs, [&](const Ref<GameObject>& object) {
          const ItemRecord* record = object ? ItemRegistry::GetByPrefabName(object->name()) : nullptr;
          return record && record->get_Tag() == tag;
        });
        // A tag whose prefab is not among the loaded ones stays on the list for a later call.
        if (loaded == items->loadedPrefabs.end()) continue;
        // Erased before the ownership check, so a tag that turns out to need no offer is used up
        // as well and the loop moves on to the next.
        std::erase(pending->pendingOfferTags, tag);
        if (ChainOwnership::LastOwnedInChainOrSpecial(tag).empty()) {
          SpawnItemOffer(tag, parent, layerName, true);
          offered = true;
        }
      } catch (const std::exception& error) {
        Log::Error("The new item \"{}\" could not be offered: {}", tag, error.what());
      }
      // One panel for each call; the tags after it wait for the next one.
      if (offered) break;
    }
    return;
  }

  const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
  // The discounts must exist from here on: IsOfferable takes them by reference, and
  // PickRandomTierWeapon dereferences the instance without a test of its own.
  if (RuleOffersBlocked() || !items || !discounts || discounts->balanceExempt() || !BalancingAllowsOffer() ||
      !TrainingState::get_IsTrainingFinished())
    return;
  try {
    const int tier = ExperienceController::GetCurrentTier();
    std::vector<const ItemRecord*> candidates;
    // Held in a local for the whole loop, since NamesAtTier returns pointers into it.
    const TrialOfferGroups::TrialOffers table = TrialOfferGroups::GetCategoryChainOverrides();
    for (const auto& [category, byTier] : table) {
      const std::vector<std::string>* names = NamesAtTier(table, category, tier);
      if (!names) continue;
      for (const std::string& name : *names) {
        const ItemRecord* record = ItemRegistry::GetByPrefabName(name);
        if (!record || record->get_StorageKey().empty()) continue;
        // Anything but a stored 0 rules the item out.
        if (Storage::GetInt(record->get_StorageKey(), true) != 0) continue;
        if (IsOfferable(*discounts, record->get_Tag())) candidates.push_back(record);
      }
    }
    std::string tag;
    // Returns the first match in the order the candidates were gathered, not the cheapest or
    // dearest, and an empty string when no price in that currency is above the threshold.
    const auto firstAbove = [&](const char* currency, int threshold) {
      for (const ItemRecord* record : candidates) {
        if (record->GetPrice().get_Currency() == currency && ItemPrices::GetScaledPrice(record->get_Tag()) > threshold)
          return record->get_Tag();
      }
      return std::string();
    };
    tag = firstAbove(CoinsCurrency::CoinsKey, CoinsOutOfReach());
    if (tag.empty()) tag = firstAbove(GemsCurrency::GemsKey, GemsOutOfReach());
    // The random weapon comes last and is not compared with the balance. If there is none either,
    // the tag stays empty and no panel opens.
    if (tag.empty()) tag = PickRandomTierWeapon().value_or("");
    if (!tag.empty()) SpawnItemOffer(tag, parent, layerName, false);
  } catch (const std::exception& error) {
    Log::Error("No item could be offered after the match: {}", error.what());
  }
}

// Walks the weapon categories from the least owned upwards and returns a random candidate of the
// first one that has any; nothing when no category has one.
std::optional<std::string> AfterMatchOffer::PickRandomTierWeapon() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items) return std::nullopt;
  items->CompleteLoading();
  const int tier = ExperienceController::GetCurrentTier();
  struct Loaded {
    Ref<GameObject> object;
    Ref<ItemPrefab> item;
    const ItemRecord* record = nullptr;
  };
  std::vector<Loaded> loaded;
  // Only objects with both an ItemPrefab and a registry record are kept, so the loops below can
  // use both without testing them.
  for (const Ref<GameObject>& object : items->loadedPrefabs) {
    if (!object) continue;
    const Ref<ItemPrefab> item = object->GetComponent<ItemPrefab>();
    const ItemRecord* record = ItemRegistry::GetByPrefabName(object->name());
    if (item && record) loaded.push_back({object, item, record});
  }

  // Sorting by a random key shuffles the categories, which decides the order among those with
  // equal counts.
  std::vector<std::pair<float, int>> shuffled;
  for (int category = 0; category < ItemCategory::kWeaponSlotCount; ++category)
    shuffled.emplace_back(Random::Range(0.f, 1.f), category);
  std::ranges::sort(shuffled);
  std::vector<int> categories;
  for (const auto& [key, category] : shuffled)
    categories.push_back(category);
  const auto ownedCount = [&](int category) {
    return std::ranges::count_if(loaded, [&](const Loaded& entry) {
      // The loop's categories count from 0 and the prefab's from 1, so category 0 matches
      // weaponCategory 1. Only weapons of the current tier are counted.
      return entry.item->weaponCategory == category + 1 && entry.item->requiredTier == tier &&
             OwnedState(entry.record->get_Tag()) == 1;
    });
  };
  // The sort has to be stable to keep the shuffle among ties: a shuffled order of 3, 1, 0 with 1,
  // 0 and 0 owned becomes 1, 0, 3.
  std::ranges::stable_sort(categories, {}, ownedCount);

  const TrialOfferGroups::TrialOffers table = TrialOfferGroups::GetCategoryChainOverrides();
  for (const int category : categories) {
    const std::vector<std::string>* names = NamesAtTier(table, category, tier);
    std::vector<std::pair<float, const Loaded*>> candidates;
    for (const Loaded& entry : loaded) {
      const std::string& tag = entry.record->get_Tag();
      if (entry.item->weaponCategory != category + 1 || entry.item->requiredTier != tier) continue;
      const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
      // Of an upgrade chain only the first step can be offered; a weapon without a chain passes.
      if (chain && (chain->empty() || chain->front() != tag)) continue;
      // An unknown state also differs from 0, so items missing from the purchase tables are
      // skipped along with the owned ones.
      if (OwnedState(tag) != 0) continue;
      const ItemRecord* byTag = ItemRegistry::GetByTag(tag);
      if (!names || !byTag || std::ranges::find(*names, byTag->get_PrefabName()) == names->end()) continue;
      if (!IsOfferable(*PersonalDiscounts::Instance, tag)) continue;
      candidates.emplace_back(Random::Range(0.f, 1.f), &entry);
    }
    if (candidates.empty()) continue;
    // Sorts by the random key alone, so the front entry is a random pick.
    std::ranges::sort(candidates, {}, &std::pair<float, const Loaded*>::first);
    if (const ItemRecord* record = ItemRegistry::GetByPrefabName(candidates.front().second->object->name()))
      return record->get_Tag();
  }
  return std::nullopt;
}

// Exceptions are logged here and not passed on to the caller.
void AfterMatchOffer::SpawnItemOffer(const std::string& tag, const Ref<Transform>& parent, const std::string& layerName,
                                     bool fromPendingList) {
  try {
    const Ref<GameObject> object = Instantiate(Resources::Load<GameObject>(ItemOfferPanel::kPrefab));
    const Ref<ItemOfferPanel> panel = object->GetComponent<ItemOfferPanel>();
    object->SetLayerRecursively(LayerMask::NameToLayer(layerName));
    // False keeps the local values instead of the world placement; position and scale are then set
    // relative to the new parent.
    object->transform()->SetParent(parent, false);
    object->transform()->set_localPosition({0, 0, -130});
    object->transform()->set_localScale(Vector3::one);
    // The discount is computed before the panel receives the tag. Only offers from the pending
    // list get one here.
    if (fromPendingList && PersonalDiscounts::Instance) PersonalDiscounts::Instance->ComputeDiscount(tag);
    panel->SetItem(tag);
    panel->Setup(fromPendingList);
  } catch (const std::exception& error) {
    Log::Error("The item offer could not be shown: {}", error.what());
  }
}

}  // namespace quenzo
