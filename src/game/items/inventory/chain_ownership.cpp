/*
 * Works out from stored marks how far the player owns a chain, which member comes next and which
 * one is granted to him. Weapons and worn items are counted by different rules, but both counts go
 * through LastOf and NextOf to become a member's tag. The granted members live in one map from a
 * chain's first tag to a member, which is read on first use, filled up for chains it lacks and
 * stored again when it changes. RepairGrantedMembers moves a granted member down to what the
 * player really owns.
 */
#include "game/items/inventory/chain_ownership.h"

#include "engine/base/guard.h"
#include "game/core/definitions/item_links.h"
#include "game/core/json/json.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/item_grants.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using inventory::IndexOf;
using Tags = ChainOwnership::Tags;
using GrantedMembers = OrderedMap<std::string, std::string>;

constexpr char kGrantedMembersKey[] = "items.grantedMembers";

// A weapon's chain is owned up to its highest bought member, whatever gaps lie below.
int OwnedWeaponCount(const Tags& chain) {
  // Counts down from the top to the highest member marked 1. Marks of 0, 1, 0 give 2, so the
  // second member is the last owned and the third comes next; no marks give 0.
  int count = static_cast<int>(chain.size());
  while (count > 0 && inventory::BoughtMark(chain[count - 1]) != 1) {
    --count;
  }
  return count;
}

// A chain of worn items is owned up to its first gap.
int OwnedWearCount(const Tags& chain) {
  // Marks of 1, 0, 1 give 1 here, as the third item does not count while the second is missing.
  int count = 0;
  while (count < std::ssize(chain) && Storage::GetInt(chain[count], true) != 0) {
    ++count;
  }
  return count;
}

std::string LastOf(const Tags& chain, int ownedCount) {
  return ownedCount > 0 ? chain[ownedCount - 1] : "";
}

std::string NextOf(const Tags& chain, int ownedCount) {
  // A count equal to the chain's length means that all is owned, and the last member is answered
  // again. The chain must not be empty.
  return ownedCount < std::ssize(chain) ? chain[ownedCount] : chain.back();
}

void SaveGrantedMembers(const GrantedMembers& members) {
  JsonObject stored;
  for (const auto& [head, member] : members) {
    stored[head] = member;
  }
  Storage::SetString(kGrantedMembersKey, Json::Serialize(stored));
}

bool HasListedBaseTag(const std::string& tag) {
  static const Tags baseTags = inventory::TableList("baseTags");
  return inventory::Contains(baseTags, UpgradeChains::GetChainBaseTag(tag));
}

// The best member that the tier allows, or the first if it allows none.
std::string MemberForTier(const Tags& chain, int tier) {
  // Finds the first member above the tier and steps back one. With required tiers 1, 3, 5 and tier
  // 4, the third is too high and the second is answered; if none is too high, the step back from
  // the end gives the last. A member whose prefab does not load counts as allowed. The caller must
  // pass a chain that is not empty.
  const auto tooHigh = std::ranges::find_if(chain, [tier](const std::string& member) {
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(member);
    return weapon && weapon->requiredTier > tier;
  });
  return tooHigh == chain.begin() ? chain.front() : *std::prev(tooHigh);
}

GrantedMembers InitGrantedMembers() {
  GrantedMembers members;
  // An unreadable record is made anew: without one, no chain would be on sale ever again.
  Guard(nullptr, "reading the granted chain members", [&] {
    for (const auto& [head, member] : inventory::ReadStoredObject(kGrantedMembersKey)) {
      members[head] = member.AsString();
    }
  });

  // The loop below only adds members, so a changed size is enough to tell that the record needs
  // saving.
  const size_t storedCount = members.size();
  const int tier = ExperienceController::GetTierFromStoredLevel();
  for (const Tags& chain : UpgradeChains::chains()) {
    if (chain.empty() || members.contains(chain.front())) continue;
    // Chains with a listed base tag start at their first member whatever the player's tier.
    members[chain.front()] = HasListedBaseTag(chain.front()) ? chain.front() : MemberForTier(chain, tier);
  }
  if (members.size() != storedCount) SaveGrantedMembers(members);
  return members;
}

GrantedMembers& grantedMemberByChainHead() {
  // Built at the first call, when storage and the chains are read, and handed out by reference so
  // that a repair is seen by later questions.
  static GrantedMembers members = InitGrantedMembers();
  return members;
}

}  // namespace

std::string ChainOwnership::LastOwnedInChainOrSpecial(const std::string& tag, const Tags* chain) {
  if (tag.empty()) return {};
  if (tag == ItemLinks::NoviceArmourTag()) return ItemGrants::HasNoviceArmour() ? tag : "";

  if (FixedWeapons::altKeyByTag().contains(tag)) {
    if (!chain) chain = UpgradeChains::FindUpgradeChain(tag);
    if (chain) return LastOf(*chain, OwnedWeaponCount(*chain));
    // An alt-only weapon is judged by whether its time is running, the others by their bought
    // mark.
    const bool owned =
        ItemRegistry::IsAltOnlyTag(tag) ? inventory::IsTimedItemActive(tag) : inventory::BoughtMark(tag) == 1;
    return owned ? tag : "";
  }

  const Tags* wearChain = ItemCategoryTable::FindChain(tag);
  if (!wearChain) return tag;
  if (inventory::IsTimedItem(tag)) return inventory::IsTimedItemActive(tag) ? tag : "";
  return LastOf(*wearChain, OwnedWearCount(*wearChain));
}

std::string ChainOwnership::NextInChain(const std::string& tag) {
  if (tag.empty() || tag == ItemLinks::NoviceArmourTag()) return tag;
  if (FixedWeapons::altKeyByTag().contains(tag)) {
    const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
    return chain ? NextOf(*chain, OwnedWeaponCount(*chain)) : tag;
  }
  // A timed item has no successor, so it is treated as chainless and answers itself.
  const Tags* chain = inventory::IsTimedItem(tag) ? nullptr : ItemCategoryTable::FindChain(tag);
  return chain ? NextOf(*chain, OwnedWearCount(*chain)) : tag;
}

std::string ChainOwnership::NextInChainOrGranted(const std::string& tag) {
  const std::string next = NextInChain(tag);
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  if (!chain || !FixedWeapons::altKeyByTag().contains(tag)) return next;
  const std::string granted = ResolveChainMember(tag, chain);
  // The member further along wins: with the next at 1 and the granted one at 3, the granted one is
  // answered. An empty granted tag has index -1 and so never wins.
  return IndexOf(*chain, granted) > IndexOf(*chain, next) ? granted : next;
}

std::string ChainOwnership::ResolveChainMember(const std::string& tag, const Tags* chain) {
  if (tag.empty()) return {};
  const GrantedMembers& members = grantedMemberByChainHead();
  if (!chain) chain = UpgradeChains::FindUpgradeChain(tag);
  if (!chain || chain->empty()) return {};
  const auto granted = members.find(chain->front());
  return granted == members.end() ? "" : granted->second;
}

bool ChainOwnership::IsChainComplete(const std::string& tag) {
  const std::string owned = LastOwnedInChainOrSpecial(tag);
  const Tags* chain = UpgradeChains::FindUpgradeChain(tag);
  return chain ? owned == chain->back() : !owned.empty();
}

// Whoever began a chain lower down, on another device say, goes on from there.
void ChainOwnership::RepairGrantedMembers() {
  Guard(nullptr, "repairing the granted chain members", [] {
    bool changed = false;
    for (const Tags& chain : UpgradeChains::chains()) {
      if (chain.empty()) continue;
      const std::string& head = chain.front();
      const std::string headKey = ItemRegistry::GetStorageKeyOfTag(head);
      // A chain whose first member has no storage key or no mark is left as it is.
      if (headKey.empty() || Storage::GetInt(headKey, true) == 0) continue;

      const std::string owned = LastOwnedInChainOrSpecial(head, &chain);
      // Only lowers. Owning up to index 1 with index 3 granted sets the granted member to index 1,
      // while owning as far as the granted member or beyond changes nothing.
      if (!owned.empty() && IndexOf(chain, owned) < IndexOf(chain, ResolveChainMember(head, &chain))) {
        grantedMemberByChainHead()[head] = owned;
        changed = true;
      }
    }
    if (changed) SaveGrantedMembers(grantedMemberByChainHead());
  });
}

}  // namespace quenzo
