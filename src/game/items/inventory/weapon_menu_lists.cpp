/*
 * Decides which loaded weapons the menus offer and in what order. RebuildCategoryPrefabs starts
 * the lists afresh: rented weapons go in first, then each prefab is judged by the rules for unsold
 * weapons, and if those give no answer, by the shop's rules for chains or single weapons.
 * AppendToCategory is the one way into a list, and the sort comes last. UpdateWeaponLists amends
 * the lists after an acquisition without a rebuild. The menu lists are copies, so
 * RebuildMenuFilters has to run again before they show a change.
 */
#include "game/items/inventory/weapon_menu_lists.h"

#include "engine/base/guard.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_order_comparer.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/state/mode_flags.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::BoughtMark;
using inventory::Contains;
using inventory::IndexOf;
using Prefabs = WeaponMenuLists::Prefabs;
using Tags = std::vector<std::string>;

// A later chain member whose required tier is this or higher is not put on sale.
constexpr int kUnreachableTier = 100;

// Without an experience controller there is no level to compare, and no weapon counts as within
// reach.
bool IsWithinTier(const Ref<ItemPrefab>& item) {
  return ExperienceController::get_Instance() && ExperienceController::GetTierFromLiveLevel() >= item->requiredTier;
}

// The restriction is looked up by the base of the chain, so restricting the base retires the whole
// chain. A player who owns a weapon of it still gets it listed.
bool IsRetiredAndUnowned(const std::string& tag) {
  return FixedWeapons::GetRestrictedTags().contains(UpgradeChains::GetChainBaseTag(tag)) &&
         ChainOwnership::LastOwnedInChainOrSpecial(tag).empty();
}

// Of a chain, the menus list the best member owned and the one that can be bought next.
bool IsChainMemberListed(const Tags& chain, const std::string& tag, const Ref<ItemPrefab>& item) {
  // Take a chain A, B, C. With A bought, A is listed because B is not bought yet, and B is on sale
  // because A, just below it, is bought. Once B is bought as well, A drops out, B stays and C goes
  // on sale. The last member has none after it, so the test for chain.back() must come before the
  // look at position + 1.
  const int position = IndexOf(chain, tag);
  if (BoughtMark(tag) == 1) return tag == chain.back() || BoughtMark(chain[position + 1]) == 0;

  const bool isGranted = ChainOwnership::ResolveChainMember(tag, &chain) == tag;
  // The first member waits for the player's tier. A later one does not: owning the member below
  // it, or having it granted, is enough, as long as its tier is below kUnreachableTier.
  const bool isOnSale =
      position == 0 ? isGranted && IsWithinTier(item)
                    : (isGranted || BoughtMark(chain[position - 1]) == 1) && item->requiredTier < kUnreachableTier;
  return isOnSale && !IsRetiredAndUnowned(tag);
}

bool IsSingleWeaponListed(const std::string& tag, const Ref<ItemPrefab>& item) {
  const bool comesAfterTraining =
      item->name() == FixedWeapons::DefaultSpecialName() || item->name() == FixedWeapons::lastDefaultName();
  if (comesAfterTraining && !TrainingState::get_IsTrainingFinished()) return false;
  // A bought weapon stays listed even if its tier is above the player's. The mark is trusted only
  // for tags that have an alternative key.
  const bool isBought = FixedWeapons::altKeyByTag().contains(tag) && BoughtMark(tag) == 1;
  return (IsWithinTier(item) || isBought) && !IsRetiredAndUnowned(tag);
}

// The two campaign finds have to be found in every mode, the default weapons only where
// `inCampaign` holds.
bool MustBeFound(const std::string& name, bool inCampaign) {
  if (name == FixedWeapons::CampaignPrizeName() || name == FixedWeapons::BestCampaignFindName()) return true;
  const std::array defaults = {FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultSpecialName(),
                               FixedWeapons::DefaultSniperName(), FixedWeapons::lastDefaultName()};
  return inCampaign && Contains(defaults, name);
}

// Whether a weapon that is not sold is listed. Nothing for those that go by the shop's rules.
std::optional<bool> IsUnsoldWeaponListed(const Ref<GameObject>& prefab, const Tags& collected, int setId) {
  const std::string& name = prefab->name();
  const std::string& tag = ItemResources::TagOf(prefab);
  // The campaign lists the default weapons that a finished training hands out only once they are found; before it
  // is finished the shop lists them.
  const bool inCampaign = inventory::IsInCampaign() && TrainingState::get_IsTrainingFinished();
  // The first rule that fits decides, so the order matters. The fallback weapon is settled here,
  // before the next line could drop it for being excluded from saved loadouts.
  if (name == FixedWeapons::fallbackWeaponName()) return !inCampaign && setId == WeaponSet::kPeaceful;
  if (prefab->GetComponent<ItemPrefab>()->excludedFromSavedLoadout) return false;
  if (MustBeFound(name, inCampaign)) return Contains(collected, name);
  if (name == FixedWeapons::SignInRewardName())
    return Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) > 0;
  if (Contains(FixedWeapons::reservedTags(), tag)) return Storage::GetInt(tag, true) > 0;
  // Rented weapons are refused here because AddActiveTimedItems has already listed those whose
  // time is still running.
  if (ItemRegistry::IsAltOnlyTag(tag)) return false;
  return std::nullopt;
}

// A chain member below the one that is owned, or an unbought one above the granted one.
bool IsSuperseded(const std::string& tag) {
  // Weapons without a chain, or not in the catalogue, are never superseded. In a chain A, B, C
  // whose last owned member is B, A is hidden because 0 < 1, and B stays because 1 is not below 1.
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  if (!chain || !ItemRegistry::IsInCatalogue(tag)) return false;
  const int position = IndexOf(*chain, tag);
  if (BoughtMark(tag) == 0 && IndexOf(*chain, ChainOwnership::ResolveChainMember(tag, chain)) < position) return true;
  return position < IndexOf(*chain, ChainOwnership::LastOwnedInChainOrSpecial(tag, chain));
}

// Each chain stays together. What is not sold comes first, and within both halves the weaker.
Prefabs SortedForMenus(const Prefabs& prefabs) {
  OrderedMap<std::string, Prefabs> byChain;
  for (const Ref<GameObject>& prefab : prefabs) {
    // A group comes into being with its first prefab, so none is empty when the heads of the
    // groups are compared below.
    byChain[UpgradeChains::GetChainBaseTag(ItemResources::TagOf(prefab))].push_back(prefab);
  }

  std::vector<std::pair<bool, Prefabs>> groups;
  for (auto& [baseTag, group] : byChain) {
    // Stable, so that weapons which compare as equal keep the order in which they were loaded.
    std::ranges::stable_sort(
        group, [](const auto& a, const auto& b) { return ItemOrderComparer::CompareItemObjects(a, b) < 0; });
    groups.emplace_back(ItemRegistry::IsInCatalogue(baseTag), std::move(group));
  }
  std::ranges::stable_sort(groups, [](const auto& a, const auto& b) {
    // When just one of the two is sold, the answer is true if that is `b`, which puts the unsold
    // groups in front.
    return a.first != b.first ? b.first : ItemOrderComparer::CompareGroupHeads(a.second, b.second) < 0;
  });

  Prefabs sorted;
  for (const auto& [isSold, group] : groups) {
    sorted.insert(sorted.end(), group.begin(), group.end());
  }
  return sorted;
}

}  // namespace

void WeaponMenuLists::RebuildCategoryPrefabs(const Prefabs& loadedPrefabs, int setId) {
  const bool online = inventory::IsMultiplayer();
  const bool trained = TrainingState::get_IsTrainingFinished();
  const bool hasFixedLoadout = online && ModeFlags::Current().isLastStanding;
  // Empties the lists and gives them their full number. Until this has run there are no lists, and
  // AppendToCategory drops whatever it is given.
  categoryPrefabs.assign(WeaponCategory::kCount, {});
  AddActiveTimedItems(loadedPrefabs, setId, hasFixedLoadout);
  // Nothing is listed in the training's own level; a newcomer who left it half-way for a campaign level comes back
  // to an armoury that lists what it sells.
  if (!online && inventory::IsInTrainingLevel()) return;

  const bool listsOneWeapon = hasFixedLoadout && !(inventory::InOfflineArena() && trained);
  const Tags collected = LoadoutTexts::GetCollectedItems();
  for (const Ref<GameObject>& prefab : loadedPrefabs) {
    // The default melee weapon is not listed outright: it still has to pass the rules below.
    if (listsOneWeapon && prefab->name() != FixedWeapons::DefaultMeleeName()) continue;
    const std::optional<bool> listed = IsUnsoldWeaponListed(prefab, collected, setId);
    if (!listed) {
      AddPrefabToCategoryList(prefab);
    } else if (*listed) {
      AppendToCategory(prefab);
    }
  }
  SortCategoryLists();
}

void WeaponMenuLists::AddActiveTimedItems(const Prefabs& loadedPrefabs, int setId, bool skip) {
  if (skip || inventory::IsInTrainingLevel()) return;
  for (const Ref<GameObject>& prefab : loadedPrefabs) {
    const std::string& tag = ItemResources::TagOf(prefab);
    const bool isRented = ItemRegistry::IsAltOnlyTag(tag) && inventory::IsTimedItemActive(tag);
    if (isRented && prefab->GetComponent<ItemPrefab>()->IsAllowedInMode(setId)) AppendToCategory(prefab);
  }
}

void WeaponMenuLists::AddPrefabToCategoryList(const Ref<GameObject>& prefab) {
  const std::string& tag = ItemResources::TagOf(prefab);
  const Ref<ItemPrefab> item = prefab->GetComponent<ItemPrefab>();
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  if (chain ? IsChainMemberListed(*chain, tag, item) : IsSingleWeaponListed(tag, item)) AppendToCategory(prefab);
}

// Weapon categories count from 1 and the lists from 0, so category 3 goes into list 2. A category
// outside the range is ignored, and so is a prefab that the list already holds, which lets callers
// append without checking.
void WeaponMenuLists::AppendToCategory(const Ref<GameObject>& prefab) {
  const int index = prefab->GetComponent<ItemPrefab>()->weaponCategory - 1;
  if (index < 0 || index >= std::ssize(categoryPrefabs) || Contains(categoryPrefabs[index], prefab)) return;
  categoryPrefabs[index].push_back(prefab);
}

void WeaponMenuLists::UpdateWeaponLists(const std::shared_ptr<WeaponAmmo>& entry) {
  const std::string& tag = ItemResources::TagOf(entry->weapon);
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  // Without an alternative key the weapon is simply added. One that has a key but no chain changes
  // nothing here beyond the sorting.
  if (!FixedWeapons::altKeyByTag().contains(tag)) {
    AppendToCategory(entry->weapon);
  } else if (chain) {
    const int position = IndexOf(*chain, tag);
    // When B of a chain A, B, C is acquired, `lower` is A alone: A is taken out, B is added and C
    // follows it. For the first member `lower` is empty and nothing is taken out.
    const Tags lower(chain->begin(), chain->begin() + position);
    std::erase_if(At(categoryPrefabs, entry->get_Item()->weaponCategory - 1),
                  [&](const Ref<GameObject>& prefab) { return Contains(lower, ItemResources::TagOf(prefab)); });
    AppendToCategory(entry->weapon);
    const Ref<GameObject> next =
        tag == chain->back() ? nullptr : ItemResources::FindItemPrefabByTag((*chain)[position + 1]);
    if (next) AppendToCategory(next);
  }
  SortCategoryLists();
}

void WeaponMenuLists::SortCategoryLists() {
  for (Prefabs& list : categoryPrefabs) {
    list = SortedForMenus(list);
  }
}

void WeaponMenuLists::RebuildMenuFilters() {
  menuPrefabsAll = categoryPrefabs;
  menuPrefabsShown = categoryPrefabs;
  for (Prefabs& list : menuPrefabsShown) {
    std::erase_if(list, [](const Ref<GameObject>& prefab) {
      // Stays false unless the check sets it, so a weapon that could not be judged is shown rather
      // than hidden.
      bool hidden = false;
      Guard(nullptr, "filtering the menus' weapons", [&] { hidden = IsSuperseded(ItemResources::TagOf(prefab)); });
      return hidden;
    });
  }
}

}  // namespace quenzo
