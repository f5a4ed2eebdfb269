/*
 * Pins the item data to exact counts and a few known ids, so that a row added, lost or renamed
 * fails here. The cases go from the registry's records and their keys to the tag table and the
 * upgrade chains, which refer to the same tags, then to ownership, which is read back through
 * Storage, and last to the names and icons found from a tag. Items are mostly named by id through
 * one helper, so few tags are spelled out.
 */
#include "game/items/registry/item_registry.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/texture_2d.h"
#include "game/items/registry/item_alias_table.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/wear/item_category.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The record is read without a check, so only ids that the registry holds may be passed; 238, for
// which GetById gives null, may not.
const std::string& TagOf(int id) {
  return ItemRegistry::GetById(id)->Tag;
}

TEST(ItemRegistry, HoldsTheKeysThatSavedProfilesDependOn) {
  const std::vector<ItemRecord>& records = ItemRegistry::get_Records();
  // A test may be a lambda or a pointer to a member such as &ItemRecord::IsAltOnly, as count_if
  // calls either through std::invoke.
  const auto count = [&](auto test) { return std::ranges::count_if(records, test); };
  ASSERT_EQ(records.size(), 500);
  EXPECT_EQ(ItemRegistry::get_ByStorageKey().size(), 469);
  EXPECT_EQ(count([](auto& record) { return record.StorageKey == record.Tag; }), 363);
  EXPECT_EQ(count([](auto& record) { return record.AltKey == record.Tag; }), 383);
  EXPECT_EQ(count([](auto& record) { return record.AltKey.empty(); }), 22);
  EXPECT_EQ(count(&ItemRecord::IsAltOnly), 9);
  EXPECT_EQ(count(&ItemRecord::SharesChainIcon), 320);
  EXPECT_EQ(ItemRegistry::GetSelectedTags(true).size(), 477);
  EXPECT_EQ(ItemRegistry::GetSelectedTags(false).size(), 446);
  EXPECT_EQ(ItemRegistry::GetSelectedStorageKeys(true).size(), 468);
  // Steps from the found record to its neighbour, which pins the order of the records too: 242
  // stands right after 190.
  EXPECT_EQ(ItemRegistry::GetById(190)[1].Id, 242);
  EXPECT_EQ(ItemRegistry::GetById(238), nullptr);

  std::set<std::string> taken;
  for (const ItemRecord& record : records) {
    // The inner set folds keys that are equal within one record, so a StorageKey that repeats its
    // Tag is inserted once. A text that an earlier record used in any of the four roles then fails
    // to insert. Empty keys are let through, since several records share them.
    for (const std::string& text : std::set{record.Tag, record.StorageKey, record.PrefabName, record.AltKey}) {
      EXPECT_TRUE(text.empty() || taken.insert(text).second) << text;
    }
  }
}

TEST(ItemRegistry, NumbersEveryTagAndChainsMost) {
  EXPECT_EQ(std::set(ItemTagTable::All().begin(), ItemTagTable::All().end()).size(), 500);
  // The table's numbers are not the registry's ids: number 150 is the tag of the item with id 147.
  EXPECT_EQ(ItemTagTable::Get(150), TagOf(147));
  EXPECT_EQ(ItemTagTable::Get(331), ItemTagTable::Tag(ItemTagTable::kDefaultSpecial));
  EXPECT_EQ(ItemTagTable::Get(64), ItemTagTable::Tag(ItemTagTable::kDefaultSniper));
  EXPECT_EQ(ItemTagTable::Get(163), ItemTagTable::Tag(ItemTagTable::kDefaultHeavy));

  ASSERT_EQ(UpgradeChains::chains().size(), 147);
  EXPECT_EQ(std::ranges::count(UpgradeChains::chains(), 3, &UpgradeChains::Chain::size), 111);
  // A chain runs from its base upwards, whatever the ids: 43, then 14, then 42, which is why the
  // base of 42 below is 43.
  EXPECT_EQ(UpgradeChains::chains()[26], (UpgradeChains::Chain{TagOf(43), TagOf(14), TagOf(42)}));
  EXPECT_EQ(UpgradeChains::GetChainBaseTag(TagOf(42)), TagOf(43));
  EXPECT_EQ(UpgradeChains::FindUpgradeChain(TagOf(1)), nullptr);
  EXPECT_TRUE(ItemRegistry::IsFoundOnly(TagOf(1)));
  EXPECT_FALSE(ItemRegistry::IsFoundOnly(TagOf(9)));
}

TEST(ItemRegistry, OwnsOnlyWhatIsStoredAsOne) {
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(TagOf(43)), 1);
  // Only a stored 1 counts as owned. Item 14 needs 43, which holds 1, so its lower levels are
  // owned; 42 needs 14 as well, which holds 2, so its are not.
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(TagOf(14)), 2);
  EXPECT_TRUE(ItemRegistry::AreLowerLevelsOwned(TagOf(14)));
  EXPECT_FALSE(ItemRegistry::AreLowerLevelsOwned(TagOf(42)));
  ItemRegistry::RevokeOwnership(TagOf(43));
  EXPECT_FALSE(ItemRegistry::IsOwned(TagOf(43)));
  ItemRegistry::MarkOwned(TagOf(43));
  EXPECT_TRUE(ItemRegistry::IsOwned(TagOf(43)));

  Storage::SetInt(TagOf(249), 1);
  EXPECT_TRUE(ItemRegistry::IsOwned(TagOf(249)));
}

TEST(ItemRegistry, AnUpgradeHasItsChainsNameAndMayShareItsIcon) {
  const auto icon = [](int id) {
    return ItemRegistry::LoadPrefab(TagOf(id), ItemCategory::kPrimary, {}, false)->name();
  };
  EXPECT_EQ(ItemRegistry::GetDisplayNameOfTag(TagOf(280)), "Copper Carbine");
  // The icon is named after the chain's base with a number behind it. Item 280 shows its base's
  // first icon, while 42, the third of its chain, has the third.
  EXPECT_EQ(icon(280), TagOf(278) + "_1");
  EXPECT_EQ(icon(42), TagOf(43) + "_3");
  EXPECT_FALSE(ItemRegistry::LoadPrefab(TagOf(42), ItemCategory::kUnknown));
}

TEST(ItemAliasTable, NamesWhatHasNoNameOfItsOwn) {
  const auto& aliases = ItemAliasTable::aliases();
  EXPECT_EQ(aliases.size(), 184);
  EXPECT_EQ(std::ranges::count_if(aliases, [](auto& alias) { return alias.first != alias.second; }), 22);
  // The three calls trace the order of the search: a known name wins over the fallback, the
  // fallback stands in when there is none, and without a fallback the tag itself comes back.
  EXPECT_EQ(ItemRegistry::GetItemText("", "spring_boots", ItemCategory::kBoots, "other"), "Spring Boots");
  EXPECT_EQ(ItemRegistry::GetItemText("", "gear_mech_up0", ItemCategory::kTiered, "other"), "other");
  EXPECT_EQ(ItemRegistry::GetItemText("", "nonsense", ItemCategory::kTiered), "nonsense");
}

}  // namespace
}  // namespace quenzo
