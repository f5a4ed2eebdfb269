/*
 * Builds the lists of weapons offered for trial, by category and tier, and offers the groupings
 * they are made from. GetCategoryChainOverrides prefers a stored JSON table; failing that, it uses
 * a built-in one, made by taking the chain heads of each tier, grouping them by category and
 * filtering out restricted weapons. Categories count from 0 here, while the weapons' own count
 * from 1. The grouping functions answer all or nothing: a failure midway gives an empty result.
 */
#include "game/items/inventory/trial_offer_groups.h"

#include <array>

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"

namespace quenzo {
namespace {

using NamesByTier = std::vector<std::vector<std::string>>;
using TrialOffers = OrderedMap<int, NamesByTier>;

constexpr char kOverridesMember[] = "categories";
// The position of a name is its category number from 0, so the order must match the weapon
// categories.
constexpr std::array<const char*, WeaponCategory::kCount> kCategoryNames = {"Primary", "Backup", "Melee",
                                                                            "Special", "Sniper", "Heavy"};

// The weapons that each tier brings; a tier that brings none in a category repeats the one before it.
TrialOffers BuiltInTrialOffers() {
  TrialOffers offers;
  for (int tier = 0; tier < ItemPrefab::kTierCount; ++tier) {
    auto tagsByCategory = TrialOfferGroups::GroupTagsByCategory(TrialOfferGroups::ChainHeadTagsOfTier(tier));
    for (int category = 0; category < WeaponCategory::kCount; ++category) {
      std::vector<std::string> names;
      for (const std::string& tag : tagsByCategory[category]) {
        if (ItemRegistry::IsAltOnlyTag(tag) || FixedWeapons::GetRestrictedTags().contains(tag)) continue;
        // The record is there, because GroupTagsByCategory has already left out tags without one.
        names.push_back(ItemRegistry::GetByTag(tag)->PrefabName);
      }
      NamesByTier& byTier = offers[category];
      // Adds exactly one list per tier, so the index is the tier. If tier 2 brings nothing, it
      // gets a copy of tier 1's list; an empty tier 0 stays empty.
      byTier.push_back(names.empty() && tier > 0 ? byTier.back() : names);
    }
  }
  return offers;
}

int ParseCategory(const std::string& name) {
  for (int category = 0; category < WeaponCategory::kCount; ++category) {
    if (Text::EqualsIgnoreCase(name, kCategoryNames[category])) return category;
  }
  // One unknown name rejects the whole stored table, as the caller's guard then falls back on the
  // built-in offers.
  throw FormatError("\"" + name + "\" is no weapon category");
}

TrialOffers ParseTrialOffers(const JsonObject& categories) {
  TrialOffers offers;
  for (const auto& [categoryName, tiers] : categories) {
    NamesByTier& byTier = offers[ParseCategory(categoryName)];
    for (const JsonValue& names : tiers.AsList()) {
      // Made before the names are read, so a tier without names keeps its place. Unlike in the
      // built-in table, it stays empty.
      byTier.emplace_back();
      for (const JsonValue& name : names.AsList()) {
        byTier.back().push_back(name.AsString());
      }
    }
  }
  return offers;
}

}  // namespace

TrialOffers TrialOfferGroups::GetCategoryChainOverrides() {
  std::optional<TrialOffers> overrides;
  Guard(nullptr, "reading the trial offers", [&] {
    const JsonValue stored = inventory::ReadStoredObject(kOverridesKey);
    // Assigned only when parsing has succeeded, so a half-read table is never used. Storage is
    // read on each call, so a replaced table takes effect at the next one.
    if (stored[kOverridesMember].IsObject()) overrides = ParseTrialOffers(stored[kOverridesMember].AsObject());
  });
  if (overrides) return *overrides;
  // Built on the first call that needs it and kept for the rest of the run; registry changes after
  // that do not reach it.
  static const TrialOffers tagGroups = BuiltInTrialOffers();
  return tagGroups;
}

OrderedMap<int, TrialOfferGroups::Tags> TrialOfferGroups::GroupTagsByCategory(const Tags& tags) {
  OrderedMap<int, Tags> groups;
  const bool complete = Guard(nullptr, "grouping weapons by category", [&] {
    for (const std::string& tag : tags) {
      if (!ItemRegistry::GetByTag(tag)) continue;
      // A weapon of category 1 goes into group 0.
      groups[ItemRegistry::LoadWeaponComponentOfTag(tag)->weaponCategory - 1].push_back(tag);
    }
  });
  if (!complete) groups.clear();
  return groups;
}

TrialOfferGroups::Tags TrialOfferGroups::ChainHeadTagsOfTier(int tier) {
  Tags heads;
  const bool complete = Guard(nullptr, "listing a tier's weapons", [&] {
    for (const std::string& tag : ItemRegistry::GetSelectedTags(false)) {
      const bool isHead = UpgradeChains::GetChainBaseTag(tag) == tag;
      // The head test comes first, so components are loaded only for the weapons that begin their
      // chain.
      if (isHead && ItemRegistry::LoadWeaponComponentOfTag(tag)->requiredTier == tier) heads.push_back(tag);
    }
  });
  if (!complete) heads.clear();
  return heads;
}

TrialOfferGroups::Tags TrialOfferGroups::GetOfferableAltKeyTags() {
  Tags tags = ItemRegistry::GetSelectedTags(false);
  std::erase_if(tags, [](const std::string& tag) {
    // Leaves the weapons that have an alternative key but can also be had without it.
    return !FixedWeapons::altKeyByTag().contains(tag) || ItemRegistry::IsAltOnlyTag(tag);
  });
  return ItemLists::OfferableTags(std::move(tags), true, true, false, false);
}

}  // namespace quenzo
