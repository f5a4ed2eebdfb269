/*
 * Checks what worn items are worth in a match: factors, additions and yes or no abilities. Most
 * tests write tags into the stored slots and then ask EquippedItems, which reads the slots at the
 * time of the call; others pass the tags of any player directly. Slots, mode flags, the map flag
 * and the global factor are shared state, so a test that changes a flag or the factor puts it
 * back. The last test ties the tags to the wear table.
 */
#include "game/progression/appearance/equipped_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "game/core/definitions/item_storage_keys.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using Tags = WearTags;

// The keys are fetched once, when the program starts, and every test here writes the slots through
// them.
const std::string kCape = ItemStorageKeys::get_WornCapeKey();
const std::string kHat = ItemStorageKeys::get_WornHatKey();
const std::string kBoots = ItemStorageKeys::get_WornBootsKey();
const std::string kMask = ItemStorageKeys::get_WornMaskKey();

// Bonuses of different slots combine, so an item left in one slot would change the readings of the
// next case.
void TakeAllOff() {
  for (const std::string& slot : {kCape, kHat, kBoots, kMask})
    Storage::SetString(slot, "");
}

void Wear(const std::string& slot, const std::string& tag) {
  TakeAllOff();
  Storage::SetString(slot, tag);
}

// One reading of one worn item. The number in a name such as "damage 1" counts from one, while the
// reading's index counts from zero, so it goes with Damage(0).
struct Case {
  std::string slot;
  std::string tag;
  // Besides naming the case in a failure, its first word decides in Neutral what the reading gives
  // with nothing worn.
  const char* value;
  // A function and not a number, since it is called twice: with the item on and again with all
  // slots empty.
  std::function<float()> read;
  float expected;
};

float Jump() {
  return EquippedItems::GetJumpMultiplier();
}
float Armour() {
  return EquippedItems::GetSlotBonus();
}
// An interval, so less is better: the medic capes give 12, 10 and 8. With nothing worn it is 0,
// which stands for no regain at all.
float Regen() {
  return EquippedItems::GetArmorRegenInterval();
}
// A factor on the damage taken from blasts, so 0.5 halves it and 1 leaves it whole.
float Blast() {
  return EquippedItems::GetBlastDamageFactor();
}
float Projectile() {
  return EquippedItems::GetProjectileBonus();
}
float Damage(int index) {
  return EquippedItems::GetCategoryDamageBonus(index);
}
float Headshot(int index) {
  return EquippedItems::GetHeadshotBonus(index);
}
float Ammo(int index) {
  return EquippedItems::GetItemValueMultiplier(index);
}
float Speed(int index) {
  return EquippedItems::GetSpeedMultiplier(index);
}
float Effect(const std::string& tag) {
  return EquippedItems::GetEffectTimeBonus(tag);
}

// What a reading gives with nothing worn: 1 for a factor, 0 for an addition.
float Neutral(const std::string& value) {
  // "ammo 2" is cut to "ammo", and a name without a blank stays whole, because substr takes all
  // the rest when find has no match. "cape blaster" counts as a factor through "cape", but "boots
  // blaster" as an addition. A row for a new kind of factor needs its first word in the set below.
  const std::string kind = value.substr(0, value.find(' '));
  return std::set<std::string>{"jump", "speed", "cape", "ammo", "blast"}.contains(kind) ? 1 : 0;
}

// One worn item at a time, each against what it is worth.
std::vector<Case> Cases() {
  // Factors are given whole, such as 1.05, and additions bare, such as 0.25. Rows that expect the
  // neutral value, like the first hunter cape for "headshot 1", show that a bonus does not spill
  // over into another category.
  return {
      {kCape, Tags::CustomCapeTag, "jump", Jump, 1.05f},
      {kCape, Tags::CustomCapeTag, "speed", [] { return Speed(3); }, 1.05f},
      {kCape, Tags::TrooperCape[2], "damage 1", [] { return Damage(0); }, 0.25f},
      {kCape, Tags::TrooperCape[0], "damage 2", [] { return Damage(1); }, 0},
      {kCape, Tags::MedicCape[1], "damage 2", [] { return Damage(1); }, 0.15f},
      {kCape, Tags::MedicCape[0], "regain", Regen, 12},
      {kCape, Tags::MedicCape[1], "regain", Regen, 10},
      {kCape, Tags::MedicCape[2], "regain", Regen, 8},
      {kCape, Tags::BrawlerCape[0], "damage 3", [] { return Damage(2); }, 0.1f},
      {kCape, Tags::BrawlerCape[1], "cape", EquippedItems::GetCapeMultiplier, 1.15f},
      {kCape, Tags::BlasterCape[0], "blast", Blast, 0.8f},
      {kCape, Tags::BlasterCape[1], "blast", Blast, 0.7f},
      {kCape, Tags::BlasterCape[2], "blast", Blast, 0.5f},
      {kCape, Tags::BlasterCape[2], "cape blaster", EquippedItems::GetBlasterCapeMultiplier, 1.5f},
      {kCape, Tags::TinkerCape[2], "effect", [] { return Effect(TieredItemTags::kJetpack); }, 20},
      {kCape, Tags::HunterCape[0], "headshot 5", [] { return Headshot(4); }, 0.1f},
      {kCape, Tags::HunterCape[0], "headshot 1", [] { return Headshot(0); }, 0},

      {kHat, Tags::PirateHat, "jump", Jump, 1.05f},
      {kHat, Tags::PirateHat, "damage 3", [] { return Damage(2); }, 0.1f},
      {kHat, Tags::AviatorCap, "jump", Jump, 1.08f},
      {kHat, Tags::AviatorCap, "projectile", Projectile, 0.08f},
      {kHat, Tags::ChampionCrown, "speed", [] { return Speed(1); }, 1.08f},
      {kHat, Tags::ChampionCrown, "armour", Armour, 3},
      {kHat, Tags::ChampionCrown, "damage 6", [] { return Damage(5); }, 0.13f},
      {kHat, Tags::QuartermasterBeret, "ammo 2", [] { return Ammo(1); }, 1.13f},
      {kHat, Tags::RangerHat, "damage 1", [] { return Damage(0); }, 0.1f},
      {kHat, Tags::TopHat, "damage 2", [] { return Damage(1); }, 0.1f},
      {kHat, Tags::BombardierCap, "damage 6", [] { return Damage(5); }, 0.15f},
      {kHat, Tags::HardHat, "blast", Blast, 0.8f},
      {kHat, Tags::HardHat, "speed", [] { return Speed(0); }, 1.05f},
      {kHat, Tags::HornedHelm, "blast", Blast, 0.8f},
      {kHat, Tags::ShadowHood, "blast", Blast, 0.5f},
      {kHat, Tags::StagCrown, "regain", Regen, 9},
      {kHat, Tags::StagCrown, "headshot 3", [] { return Headshot(2); }, 0.13f},
      {kHat, Tags::StagCrown, "effect", [] { return Effect(TieredItemTags::kCloak); }, 13},

      {kBoots, Tags::MedicBoots[2], "armour", Armour, 3},
      {kBoots, Tags::MedicBoots[0], "speed 2", [] { return Speed(1); }, 1.05f},
      {kBoots, Tags::MedicBoots[2], "speed 2", [] { return Speed(1); }, 1.15f},
      {kBoots, Tags::MedicBoots[2], "speed 1", [] { return Speed(0); }, 1},
      {kBoots, Tags::BrawlerBoots[1], "speed 3", [] { return Speed(2); }, 1.1f},
      {kBoots, Tags::TinkerBoots[0], "effect", [] { return Effect(TieredItemTags::kTurret); }, 10},
      {kBoots, Tags::HunterBoots[1], "cloak", [] { return Effect(TieredItemTags::kCloak); }, 10},
      {kBoots, Tags::HunterBoots[1], "other effect", [] { return Effect(TieredItemTags::kTurret); }, 0},
      {kBoots, Tags::BlasterBoots[2], "projectile", Projectile, 0.15f},
      {kBoots, Tags::BlasterBoots[1], "boots blaster", EquippedItems::GetBlasterBootsBonus, 0.15f},
      {kBoots, Tags::TrooperBoots[2], "jump", Jump, 1.15f},
      {kBoots, Tags::TrooperBoots[0], "ammo 1", [] { return Ammo(0); }, 1.1f},

      {kMask, Tags::BrawlerMask[1], "jump", Jump, 1.1f},
      {kMask, Tags::TinkerMask[2], "ammo 4", [] { return Ammo(3); }, 1.25f},
      {kMask, Tags::TrooperMask[0], "speed 1", [] { return Speed(0); }, 1.05f},
      {kMask, Tags::TrooperMask[0], "speed 2", [] { return Speed(1); }, 1},
      {kMask, Tags::BlasterMask[1], "armour", Armour, 2},
      {kMask, Tags::PumpkinMask, "damage 3", [] { return Damage(2); }, 0.1f},
  };
}

TEST(EquippedItems, EachWornItemGivesItsOwnBonus) {
  for (const Case& c : Cases()) {
    // Wear empties the other slots first, so the reading comes from this item alone.
    Wear(c.slot, c.tag);
    EXPECT_NEAR(c.read(), c.expected, 1e-5f) << c.tag << ": " << c.value;
  }
  // The same readings on empty slots prove that each bonus above came from the item and is not
  // given to everyone.
  TakeAllOff();
  for (const Case& c : Cases()) {
    const float neutral = Neutral(c.value);
    EXPECT_NEAR(c.read(), neutral, 1e-5f) << "nothing worn: " << c.value;
  }
}

TEST(EquippedItems, InLastPlayerStandingNothingCounts) {
  Storage::SetString(kCape, Tags::MedicCape[2]);
  Storage::SetString(kHat, Tags::ChampionCrown);
  Storage::SetString(kBoots, Tags::BrawlerBoots[0]);
  Storage::SetString(kMask, Tags::BlasterMask[2]);
  // Set after the items are on, so that the neutral readings below are due to the mode and not to
  // empty slots.
  ModeFlags::Current().isLastStanding = true;
  EXPECT_EQ(EquippedItems::GetJumpMultiplier(), 1);
  EXPECT_EQ(EquippedItems::GetSpeedMultiplier(1), 1);
  EXPECT_FALSE(EquippedItems::HasDoubleJump());
  EXPECT_EQ(EquippedItems::GetSlotBonus(), 0);
  EXPECT_FALSE(EquippedItems::HasArmorRegen());
  EXPECT_EQ(EquippedItems::GetCategoryDamageBonus(0), 0);
  // The mode also silences the calls that take another player's items: outside it the beret alone
  // would give 1.13 here.
  EXPECT_EQ(EquippedItems::GetCategoryMultiplierFor(1, Tags::TrooperCape[2], "", Tags::QuartermasterBeret), 1);
  EXPECT_EQ(EquippedItems::GetCategoryBonusFor(3, Tags::BrawlerCape[2], "", Tags::ShadowHood), 0);
  // The flag is shared with later tests. The same items must count again as soon as it is off.
  ModeFlags::Current().isLastStanding = false;
  EXPECT_GT(EquippedItems::GetSlotBonus(), 0);
}

TEST(EquippedItems, ItemsInSeveralSlotsAddUpAndTheCapeRegainsFirst) {
  TakeAllOff();
  Storage::SetString(kHat, Tags::PirateHat);
  Storage::SetString(kBoots, Tags::TrooperBoots[2]);
  // Jump bonuses are added: 0.05 from the hat and 0.15 from the boots make 1.2. Multiplying 1.05
  // by 1.15 would give 1.2075 and fail.
  EXPECT_NEAR(EquippedItems::GetJumpMultiplier(), 1.2f, 1e-5f);
  // The global factor applies to the finished sum, 1.2 times 0.5, and stays in force until it is
  // set back to 1 below.
  EquippedItems::SetGlobalFactor(0.5f);
  EXPECT_NEAR(EquippedItems::GetJumpMultiplier(), 0.6f, 1e-5f);
  EquippedItems::SetGlobalFactor(1);

  Storage::SetString(kCape, Tags::MedicCape[2]);
  Storage::SetString(kHat, Tags::StagCrown);
  // The shorter interval wins, whichever slot it comes from: the cape's 8 beats the crown's 9
  // here, and the crown's 9 beats the weaker cape's 12 below.
  EXPECT_EQ(EquippedItems::GetArmorRegenInterval(), 8);
  Storage::SetString(kCape, Tags::MedicCape[0]);
  EXPECT_EQ(EquippedItems::GetArmorRegenInterval(), 9);

  Storage::SetString(kCape, Tags::BlasterCape[2]);
  Storage::SetString(kHat, Tags::ShadowHood);
  // Blast factors multiply, unlike jump bonuses: cape and hood halve the damage one after the
  // other, leaving a quarter.
  EXPECT_NEAR(EquippedItems::GetBlastDamageFactor(), 0.25f, 1e-5f);
  EXPECT_TRUE(EquippedItems::HasQuietSteps());

  Storage::SetString(kHat, Tags::ChampionCrown);
  EXPECT_NEAR(EquippedItems::GetCategoryDamageBonus(2), 0.13f, 1e-5f);
  // The crown raises damage at index 2, and at 5 in the cases above, yet 6 and -1 give 0: an index
  // outside the six categories is answered with no bonus and must not reach into a table.
  EXPECT_EQ(EquippedItems::GetCategoryDamageBonus(6), 0);
  EXPECT_EQ(EquippedItems::GetCategoryDamageBonus(-1), 0);
  EXPECT_EQ(EquippedItems::GetHeadshotBonus(6), 0);
}

TEST(EquippedItems, DoubleJumpComesWithSpringOrBrawlerBoots) {
  for (const char* tag : {Tags::SpringBoots, Tags::BrawlerBoots[0], Tags::BrawlerBoots[1], Tags::BrawlerBoots[2]}) {
    Wear(kBoots, tag);
    EXPECT_TRUE(EquippedItems::HasDoubleJump()) << tag;
  }
  // Boots that give other bonuses show that it is the tag that counts, not merely a filled slot.
  Wear(kBoots, Tags::MedicBoots[0]);
  EXPECT_FALSE(EquippedItems::HasDoubleJump());
}

TEST(EquippedItems, EffectsLastNoLongerInThePeacefulMapsSaveTheCloakOfHunterBoots) {
  Wear(kCape, Tags::TinkerCape[2]);
  // The cape lengthens effects, but an empty tag names no effect and so gets nothing.
  EXPECT_EQ(EquippedItems::GetEffectTimeBonus(""), 0);
  MatchType::Current().OnPeacefulMap = true;
  EXPECT_EQ(EquippedItems::GetEffectTimeBonus(TieredItemTags::kJetpack), 0);
  Storage::SetString(kBoots, Tags::HunterBoots[2]);
  // Hunter boots are the exception on a peaceful map: their 15 for the cloak stays while the
  // cape's 20 is dropped. Off that map both count, which makes the 35 below.
  EXPECT_EQ(EquippedItems::GetEffectTimeBonus(TieredItemTags::kCloak), 15);
  MatchType::Current().OnPeacefulMap = false;
  EXPECT_EQ(EquippedItems::GetEffectTimeBonus(TieredItemTags::kCloak), 35);
}

TEST(EquippedItems, AnyPlayersItemsGiveTheirCategorysReloadAndBonus) {
  // The category counts from one here, unlike the indexes of the readings above: the brawler
  // cape's 0.1 is found under 3 here and under index 2 there.
  struct ForCategory {
    int category;
    std::string cape, mask, hat;
    float multiplier, bonus;
  };
  // 0 and 7 lie outside the six categories. There the blaster cape gives nothing, but hats that
  // serve every category, such as the beret with 1.13 and the hood with 0.13, still count.
  for (const ForCategory& c : {
           ForCategory{1, Tags::TrooperCape[1], "", "", 1.15f, 0},
           ForCategory{1, Tags::TinkerCape[1], "", "", 1, 0},
           ForCategory{2, "", Tags::MedicMask[2], "", 1.25f, 0},
           ForCategory{3, Tags::BrawlerCape[0], "", "", 1, 0.1f},
           ForCategory{3, "", "", Tags::QuartermasterBeret, 1.13f, 0},
           ForCategory{4, Tags::TinkerCape[0], "", "", 1.1f, 0},
           ForCategory{5, Tags::HunterCape[2], Tags::HunterMask[1], "", 1.25f, 0.15f},
           ForCategory{6, Tags::BlasterCape[0], "", Tags::ShadowHood, 1.1f, 0.13f},
           ForCategory{7, Tags::BlasterCape[0], "", Tags::QuartermasterBeret, 1.13f, 0},
           ForCategory{0, "", "", Tags::ShadowHood, 1, 0.13f},
       }) {
    EXPECT_NEAR(EquippedItems::GetCategoryMultiplierFor(c.category, c.cape, c.mask, c.hat), c.multiplier, 1e-5f)
        << c.category << " " << c.cape << c.mask << c.hat;
    EXPECT_NEAR(EquippedItems::GetCategoryBonusFor(c.category, c.cape, c.mask, c.hat), c.bonus, 1e-5f)
        << c.category << " " << c.cape << c.mask << c.hat;
  }
}

// The tags that the bonuses know are rows of the wear table, in the slot and at the price that name them.
TEST(EquippedItems, EveryBonusItemIsAWornItemOfItsSlotAndPrice) {
  // Keyed by tag, with the category first and the price second.
  std::map<std::string, std::pair<int, int>> table;
  for (const WearDesign& item : Wardrobe::Items())
    table[item.tag] = {item.category, item.price};
  struct Row {
    const char* tag;
    int category;
    int price;
  };
  std::vector<Row> rows = {
      {Tags::CustomCapeTag, ItemCategory::kCape, 75},
      {Tags::PirateHat, ItemCategory::kHat, 95},
      {Tags::AviatorCap, ItemCategory::kHat, 150},
      {Tags::ChampionCrown, ItemCategory::kHat, 300},
      {Tags::QuartermasterBeret, ItemCategory::kHat, 100},
      {Tags::RangerHat, ItemCategory::kHat, 50},
      {Tags::TopHat, ItemCategory::kHat, 50},
      {Tags::BombardierCap, ItemCategory::kHat, 75},
      {Tags::HardHat, ItemCategory::kHat, 150},
      {Tags::HornedHelm, ItemCategory::kHat, 65},
      {Tags::ShadowHood, ItemCategory::kHat, 200},
      {Tags::StagCrown, ItemCategory::kHat, 250},
      {Tags::SpringBoots, ItemCategory::kBoots, 120},
      {Tags::PumpkinMask, ItemCategory::kMask, 65},
  };
  // Adds a family's three rows to the list above, pairing tag and price by index: the trooper
  // capes at 0, 1 and 2 cost 60, 30 and 45.
  const auto family = [&rows](const Tags::Family& tags, int category, std::array<int, 3> prices) {
    for (size_t level = 0; level < tags.size(); ++level)
      rows.push_back({tags[level], category, prices[level]});
  };
  // These lists are kept by hand. A new family that gives a bonus has to be added here, or its
  // tags go unchecked.
  for (const Tags::Family& cape :
       {Tags::TrooperCape, Tags::MedicCape, Tags::BrawlerCape, Tags::BlasterCape, Tags::TinkerCape, Tags::HunterCape})
    family(cape, ItemCategory::kCape, {60, 30, 45});
  for (const Tags::Family& boots : {Tags::MedicBoots, Tags::BrawlerBoots, Tags::TinkerBoots, Tags::HunterBoots,
                                    Tags::BlasterBoots, Tags::TrooperBoots})
    family(boots, ItemCategory::kBoots, {50, 25, 40});
  for (const Tags::Family& mask :
       {Tags::BrawlerMask, Tags::TinkerMask, Tags::TrooperMask, Tags::BlasterMask, Tags::MedicMask, Tags::HunterMask})
    family(mask, ItemCategory::kMask, {40, 15, 30});

  for (const Row& row : rows) {
    // Must stop the test before the lookups below, since operator[] would insert a missing tag
    // with zeros and report a wrong category and price instead of a missing row.
    ASSERT_TRUE(table.contains(row.tag)) << row.tag;
    EXPECT_EQ(table[row.tag].first, row.category) << row.tag;
    EXPECT_EQ(table[row.tag].second, row.price) << row.tag;
  }
}

}  // namespace
}  // namespace quenzo
