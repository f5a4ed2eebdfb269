/*
 * Checks the weapons from two sides: the designs that Arsenal lists, with their prices, grades and
 * tiers, and the prefabs that ItemRegistry loads for them. Tests that look closely at a weapon
 * instantiate it and destroy it again, while the shop's test reads the loaded components as they
 * are. The last test lays a changed weapons table over the content and expects the load to be
 * refused.
 */
#include "game/items/weapons/arsenal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/animation/animation.h"
#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/weapons/item_features.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

TEST(Arsenal, EachUpgradeIsStrongerAndDearer) {
  // Relies on the order of the list: a weapon of grade 0 opens a chain and each upgrade follows
  // the grade below it. So previous is set before a grade above 0 reads it, and is that weapon's
  // own predecessor.
  const WeaponDesign* previous = nullptr;
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    if (weapon.grade > 0) {
      EXPECT_GT(weapon.damage.back(), previous->damage.back()) << weapon.tag;
      EXPECT_GT(weapon.price.CompareTo(previous->price), 0) << weapon.tag;
      // Upgrading must cost less than buying the higher grade outright.
      EXPECT_LT(weapon.upgradePrice.CompareTo(weapon.price), 0) << weapon.tag;
    }
    previous = &weapon;
  }
  // The training's coins buy the cheapest rifle and one full reserve for it.
  EXPECT_EQ(Arsenal::WithId(ItemTagTable::kTrainingPurchase).price,
            ItemPrice::Coins(PriceRules::Get().trainingRewardCoins - PriceRules::Get().ammoRefillPrice));
}

// In either currency, the cheapest weapon of a tier costs more than the cheapest of the tier below.
TEST(Arsenal, EachTierStartsDearerThanTheOneBelow) {
  std::map<std::pair<std::string, int>, int> cheapest;
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    // The first price seen fills the entry. An entry made with operator[] would start at 0, and 0
    // would win every std::min after it.
    const auto [entry, isFirst] =
        cheapest.try_emplace({weapon.price.get_Currency(), weapon.tier}, weapon.price.get_Amount());
    entry->second = std::min(entry->second, weapon.price.get_Amount());
  }
  for (const auto& [shelf, amount] : cheapest) {
    // The lowest tier of a currency, or one above a gap, finds nothing below it and is not
    // compared.
    const auto below = cheapest.find({shelf.first, shelf.second - 1});
    if (below != cheapest.end()) EXPECT_GT(amount, below->second) << shelf.first << " at tier " << shelf.second;
  }
  // One currency can fill at most kTierCount entries, so one more than that proves that a second
  // currency is in use.
  EXPECT_GE(cheapest.size(), ItemPrefab::kTierCount + 1) << "both currencies sell at several tiers";
}

TEST(Arsenal, EveryWeaponIsReadyToBeHeld) {
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    // Only the base of each chain is built, so the checks below say nothing of the upgrades'
    // prefabs.
    if (weapon.grade > 0) continue;
    SCOPED_TRACE(weapon.tag);
    const Ref<ItemPrefab> item = Instantiate(ItemRegistry::LoadWeaponComponentOfTag(weapon.tag));
    // Must run before shotAnimLength is read, as the length compared below is the one it sets.
    item->InitShotAnimation();
    EXPECT_NEAR(item->shotAnimLength, weapon.shotSeconds, 1e-4);
    EXPECT_TRUE(Localizer::HasTerm(item->nameTerm));
    EXPECT_TRUE(item->get_ShotSound() && item->get_TintPart() && item->get_LeftShoulder() && item->get_RightPalm());
    // Comparing two bools checks both directions: a projectile weapon must lack the part, and any
    // other weapon must have it.
    EXPECT_EQ(bool(item->firstModelChild), !item->isProjectileWeapon);
    EXPECT_EQ(item->muzzlePoints.size(), item->alternatesMuzzle ? 2 : 0);

    const Ref<Animation> animation = item->get_AnimationHost()->GetComponent<Animation>();
    // A clip without its flag fails just as a flag without its clip does.
    EXPECT_EQ(bool(animation->GetClip(WeaponClips::kCharge)), item->isChargeWeapon);
    EXPECT_EQ(bool(animation->GetClip(WeaponClips::kSwingLoop)), item->chargeReleaseOnTrigger);
    DestroyImmediate(item->gameObject());
  }
}

// A trait's kind of lasting damage and the guard of a held shield reach the weapon as its class table gives them.
TEST(Arsenal, ATraitsLastingDamageAndGuardReachTheWeapon) {
  const struct {
    const char* tag;
    bool appliesEffect;
    StatusHitKind effect;
    bool protectsHolder;
  } cases[] = {{"viper", true, StatusHitKind::Poison, false},
               {"meteor", true, StatusHitKind::Burning, false},
               {"harpoon", true, StatusHitKind::Bleeding, false},
               {"paladin", false, StatusHitKind::Poison, true}};
  for (const auto& [tag, appliesEffect, effect, protectsHolder] : cases) {
    SCOPED_TRACE(tag);
    const Ref<ItemPrefab> item = Instantiate(ItemRegistry::LoadWeaponComponentOfTag(tag));
    EXPECT_EQ(item->appliesStatusEffect, appliesEffect);
    // The paladin's Poison only fills the column: with appliesEffect false, the kind is not
    // compared.
    if (appliesEffect) EXPECT_EQ(item->statusEffectKind, effect);
    EXPECT_EQ(item->protectsHolder, protectsHolder);
    // A factor of 1 would leave the damage whole, so a guard has to be below it.
    if (protectsHolder) EXPECT_LT(item->heldDamageFactor, 1);
    DestroyImmediate(item->gameObject());
  }
}

TEST(Arsenal, TheShopOffersEveryCategoryAtEveryTierAndEveryKindOfShot) {
  std::vector<Ref<ItemPrefab>> items;
  std::set<std::pair<int, int>> shelves;
  std::set<int> projectiles;
  for (const ItemRecord* record : ItemRegistry::SelectRecords(false)) {
    const Ref<ItemPrefab> item = items.emplace_back(ItemRegistry::LoadWeaponComponent(record->PrefabName));
    shelves.insert({item->weaponCategory, item->requiredTier});
    projectiles.insert(item->projectileTimer);
  }
  // The set holds each pair of category and tier once, however many weapons share it, so the full
  // count means that no shelf is empty.
  EXPECT_EQ(shelves.size(), WeaponCategory::kCount * ItemPrefab::kTierCount);
  for (int model = 100; model <= 125; ++model) {
    EXPECT_TRUE(projectiles.contains(model)) << model;
  }
  // Pointers to bool members, each read from every offered item with item.*routine. One item with
  // the flag set is enough for its routine to pass.
  for (const auto routine : {&ItemPrefab::firesBouncingBeam, &ItemPrefab::firesBeamThroughAll, &ItemPrefab::isEvenSweep,
                             &ItemPrefab::isFadingSweep, &ItemPrefab::isSplashSweep, &ItemPrefab::isBlastWeapon,
                             &ItemPrefab::isProjectileWeapon, &ItemPrefab::isScatterWeapon, &ItemPrefab::isLongRange}) {
    EXPECT_TRUE(std::ranges::any_of(items, [routine](const Ref<ItemPrefab>& item) { return *item.*routine; }));
  }
}

TEST(Arsenal, TheDefaultsFillOneSlotEach) {
  // The roles stand in the order of the category numbers, from 0 for the primary to 5 for the
  // heavy, so reordering this list breaks the test.
  int category = 0;
  for (const auto role : {ItemTagTable::kDefaultPrimary, ItemTagTable::kDefaultBackup, ItemTagTable::kDefaultMelee,
                          ItemTagTable::kDefaultSpecial, ItemTagTable::kDefaultSniper, ItemTagTable::kDefaultHeavy}) {
    EXPECT_EQ(ItemRegistry::GetCategory(ItemTagTable::Tag(role)), category++);
  }
}

TEST(ItemFeatures, EachHasATerm) {
  // The weapons' 47 features come first; the gadgets' own follow them.
  EXPECT_GE(ItemPrefab::statInfo().size(), 47);
  EXPECT_EQ(ItemFeatures::NumberOf("Zoom"), ItemFeatures::kZoom);
  // The numbers must run from 0 without a gap. Were 5 missing, 6 would be compared with 5, and
  // every later entry would fail too.
  int expected = 0;
  for (const auto& [number, spriteAndTerm] : ItemPrefab::statInfo()) {
    EXPECT_EQ(number, expected++);
    EXPECT_TRUE(Localizer::HasTerm(spriteAndTerm.second)) << number;
  }
}

// Saved profiles may still hold an id that a weapon had once, so a row that takes one again fails where it is written.
TEST(Arsenal, AWeaponRowThatTakesARetiredIdFailsToLoad) {
  std::string table = Files::ReadText(*ContentFiles::Find("tables/weapons.yaml"));
  const std::string ids = "[278, 279, 280]";
  // Stops here if the row has changed, since replace throws std::out_of_range when its position is
  // npos.
  ASSERT_NE(table.find(ids), std::string::npos);
  table.replace(table.find(ids), ids.size(), "[278, 238, 280]");
  const std::filesystem::path content = TestFolders::Temporary();
  Files::WriteAtomically(content / "tables/weapons.yaml", table);
  // The root has to be added before Arsenal is asked, so that the changed table is the one it
  // loads.
  ContentFiles::AddRoot(content);
  try {
    // Id 278 is still in the changed row, so the lookup alone would succeed; the error has to come
    // from the 238 beside it while the table loads. Reaching the next statement means that nothing
    // was thrown.
    Arsenal::WithId(278);
    ADD_FAILURE() << "the retired id was taken";
  } catch (const ContentError& error) {
    // The message must name both the file and the id, so that whoever wrote the row can find it.
    EXPECT_NE(std::string(error.what()).find("weapons.yaml"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("238 was a weapon's id once"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace quenzo
