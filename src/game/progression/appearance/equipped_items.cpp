/*
 * Turns the tags of the worn cape, hat, boots and mask into multipliers, added points, seconds and
 * yes-or-no abilities. The getters for the local player read the tags from storage through Worn at
 * each call, so a change of clothes counts from the next call and there is no cache to clear.
 * Bonus compares a tag with one item or with a family of levels and takes the number from
 * RulesOfPlay. The two methods ending in For are handed the tags instead and test the match mode
 * themselves. The one value kept between calls is globalFactor, which scales speed and jumps.
 */
#include "game/progression/appearance/equipped_items.h"

#include <array>
#include <vector>

#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

using Tags = WearTags;
using ByLevel = std::vector<float>;

// Bounds the index checks and sizes the table in GetCategoryDamageBonus, which lists six values.
// kBoots in CategorySpeedBonus needs one entry less than this count, because it is read at index -
// 1.
constexpr int kCategoryCount = ItemCategory::kWeaponSlotCount;

// Nothing counts as worn in last player standing.
std::string Worn(const std::string& slotKey) {
  // The mode test sits here so that whatever reads through Cape, Hat, Boots or Mask follows it
  // without a test of its own.
  return PlayerController::MatchMode() == GameMode::kLastStanding ? std::string() : Storage::GetString(slotKey);
}

std::string Cape() {
  return Worn(ItemStorageKeys::get_WornCapeKey());
}

std::string Hat() {
  return Worn(ItemStorageKeys::get_WornHatKey());
}

std::string Boots() {
  return Worn(ItemStorageKeys::get_WornBootsKey());
}

std::string Mask() {
  return Worn(ItemStorageKeys::get_WornMaskKey());
}

// The value of the worn item, or 0 when it is another one.
float Bonus(const std::string& worn, const char* tag, float value) {
  return worn == tag ? value : 0;
}

// A tag's place in its family is its level and picks the value at the same place: the third tag
// takes values[2]. A worn tag whose level lies past the end of the values makes at() throw, so a
// list from the rules must be at least as long as its family. A tag outside the family gives 0.
float Bonus(const std::string& worn, const Tags::Family& family, const ByLevel& values) {
  for (size_t level = 0; level < family.size(); ++level) {
    if (worn == family[level]) return values.at(level);
  }
  return 0;
}

// The values of the worn items, from the rules of play.
const RulesOfPlay& Rules() {
  return RulesOfPlay::Get();
}
const ByLevel& Small() {
  return Rules().wornSmallBonuses;
}
const ByLevel& Large() {
  return Rules().wornLargeBonuses;
}
float AllRound() {
  return Rules().wornAllRoundBonus;
}

bool IsOneOf(const std::string& worn, const Tags::Family& family) {
  return std::ranges::find(family, worn) != family.end();
}

// With no local player this answers false, as for a player on foot.
bool IsMounted() {
  const Ref<PlayerController> player = PlayerController::Local();
  return player && player->mounts->mounted;
}

// Index 0 looks at the mask and 1 to 5 at the boots, shifted by one: index 3 reads kBoots[2], the
// tinker boots. Other indexes give 0 and do not reach the array.
float CategorySpeedBonus(int index) {
  constexpr std::array kBoots = {Tags::MedicBoots, Tags::BrawlerBoots, Tags::TinkerBoots, Tags::HunterBoots,
                                 Tags::BlasterBoots};
  if (index == 0) return Bonus(Mask(), Tags::TrooperMask, Small());
  return index > 0 && index < kCategoryCount ? Bonus(Boots(), kBoots[index - 1], Small()) : 0;
}

// The hats that make their wearer both faster and springier.
float AgilityBonus(const std::string& hat) {
  return Bonus(hat, Tags::PirateHat, Rules().pirateHatAgility) +
         Bonus(hat, Tags::AviatorCap, Rules().aviatorCapAgility) +
         Bonus(hat, Tags::ChampionCrown, Rules().championCrownAgility);
}

}  // namespace

float EquippedItems::GetJumpMultiplier() {
  // Worn already zeroes the bonuses in this mode, but without this return globalFactor would still
  // scale the jump.
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return 1;
  // The shares are added before the one multiplication: 0.1 from a hat and 0.05 from boots make
  // 1.15, not 1.155.
  const float bonus = AgilityBonus(Hat()) + Bonus(Cape(), Tags::CustomCapeTag, Rules().customCapeAgility) +
                      Bonus(Boots(), Tags::TrooperBoots, Small()) + Bonus(Mask(), Tags::BrawlerMask, Small());
  return (1 + bonus) * globalFactor;
}

float EquippedItems::GetSpeedMultiplier(int index) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding || IsMounted()) return 1;

  // Outside a match there is no weapon to slow the player down.
  const Ref<ItemManager> items = ItemManager::sharedManager;
  const Ref<ItemPrefab> weapon = items ? items->get_ItemInHand() : nullptr;
  float speed = weapon ? weapon->mobility : 1;
  if (ItemEffectTimers::HasTimer(ItemEffectTimers::speedBoostTag)) speed *= Rules().speedBoostFactor;
  const std::string hat = Hat();
  speed *= 1 + AgilityBonus(hat) + Bonus(hat, Tags::HardHat, Rules().hardHatSpeedBonus);
  speed *= 1 + Bonus(Cape(), Tags::CustomCapeTag, Rules().customCapeAgility);
  return speed * globalFactor * (1 + CategorySpeedBonus(index));
}

bool EquippedItems::HasDoubleJump() {
  if (IsMounted()) return false;
  const std::string boots = Boots();
  return boots == Tags::SpringBoots || IsOneOf(boots, Tags::BrawlerBoots);
}

float EquippedItems::GetSlotBonus() {
  return Bonus(Hat(), Tags::ChampionCrown, Rules().championCrownArmour) +
         Bonus(Boots(), Tags::MedicBoots, Rules().wornArmourPoints) +
         Bonus(Mask(), Tags::BlasterMask, Rules().wornArmourPoints);
}

float EquippedItems::GetArmorRegenInterval() {
  const float byCape = Bonus(Cape(), Tags::MedicCape, Rules().medicCapeRegainSeconds);
  const float byHat = Bonus(Hat(), Tags::StagCrown, Rules().stagCrownRegainSeconds);
  // With both garments the shorter wait wins: 12 and 20 seconds give 12. With one, the other is 0
  // and the sum is the worn one's; a plain minimum would give 0, which HasArmorRegen reads as no
  // regeneration.
  return byCape > 0 && byHat > 0 ? std::min(byCape, byHat) : byCape + byHat;
}

float EquippedItems::GetBlastDamageFactor() {
  const std::string hat = Hat();
  const float hatShare = Bonus(hat, Tags::HardHat, Rules().hardHatBlastShare) +
                         Bonus(hat, Tags::HornedHelm, Rules().hornedHelmBlastShare) +
                         Bonus(hat, Tags::ShadowHood, Rules().shadowHoodBlastShare);
  // The cape works on what the hat lets through: shares of 0.2 and 0.1 leave 0.8 * 0.9, or 0.72 of
  // the blast.
  return (1 - hatShare) * (1 - Bonus(Cape(), Tags::BlasterCape, Rules().blasterCapeShares));
}

bool EquippedItems::HasQuietSteps() {
  return IsOneOf(Boots(), Tags::HunterBoots) || Hat() == Tags::ShadowHood;
}

float EquippedItems::GetCategoryDamageBonus(int index) {
  if (index < 0 || index >= kCategoryCount) return 0;
  const std::string hat = Hat();
  const std::string cape = Cape();
  // Places 3 and 4 have no garment of their own, yet the champion crown adds its share to them
  // below. The order of the entries is the order of the indexes.
  const std::array<float, kCategoryCount> byCategory = {
      Bonus(hat, Tags::RangerHat, Rules().rangerHatDamageBonus) + Bonus(cape, Tags::TrooperCape, Large()),
      Bonus(hat, Tags::TopHat, Rules().topHatDamageBonus) + Bonus(cape, Tags::MedicCape, Large()),
      Bonus(hat, Tags::PirateHat, Rules().pirateHatDamageBonus) + Bonus(cape, Tags::BrawlerCape, Large()) +
          Bonus(Mask(), Tags::PumpkinMask, Rules().pumpkinMaskDamageBonus),
      0,
      0,
      Bonus(hat, Tags::BombardierCap, Rules().bombardierCapDamageBonus),
  };
  return Bonus(hat, Tags::ChampionCrown, AllRound()) + byCategory[index];
}

float EquippedItems::GetHeadshotBonus(int index) {
  if (index < 0 || index >= kCategoryCount) return 0;
  return Bonus(Hat(), Tags::StagCrown, AllRound()) +
         (index == ItemCategory::kSniper ? Bonus(Cape(), Tags::HunterCape, Large()) : 0);
}

// The index is only compared here, so it needs no range test; one that is neither category gets
// the hat's share alone.
float EquippedItems::GetItemValueMultiplier(int index) {
  float multiplier = 1 + Bonus(Hat(), Tags::QuartermasterBeret, AllRound());
  if (index == ItemCategory::kSpecial) multiplier += Bonus(Mask(), Tags::TinkerMask, Large());
  if (index == ItemCategory::kPrimary) multiplier += Bonus(Boots(), Tags::TrooperBoots, Large());
  return multiplier;
}

float EquippedItems::GetProjectileBonus() {
  return Bonus(Boots(), Tags::BlasterBoots, Small()) +
         Bonus(Hat(), Tags::AviatorCap, Rules().aviatorCapProjectileBonus);
}

float EquippedItems::GetCapeMultiplier() {
  return 1 + Bonus(Cape(), Tags::BrawlerCape, Large());
}

// The same list serves attack and defence: a share of 0.1 makes this 1.1 and the cape's part of
// GetBlastDamageFactor 0.9.
float EquippedItems::GetBlasterCapeMultiplier() {
  return 1 + Bonus(Cape(), Tags::BlasterCape, Rules().blasterCapeShares);
}

// These boots also count in GetProjectileBonus, there with the small values.
float EquippedItems::GetBlasterBootsBonus() {
  return Bonus(Boots(), Tags::BlasterBoots, Large());
}

float EquippedItems::GetEffectTimeBonus(const std::string& effectTag) {
  if (effectTag.empty()) return 0;
  const float ownBonus =
      effectTag == TieredItemTags::kCloak ? Bonus(Boots(), Tags::HunterBoots, Rules().hunterBootsCloakSeconds) : 0;
  // On a peaceful map the hunter boots' cloak seconds still hold; the cape, the tinker boots and
  // the stag crown add theirs elsewhere, whichever effect is timed.
  if (MatchNetworkPlayer::OnPeacefulMap()) return ownBonus;
  return ownBonus + Bonus(Cape(), Tags::TinkerCape, Rules().wornEffectSeconds) +
         Bonus(Boots(), Tags::TinkerBoots, Rules().wornEffectSeconds) +
         Bonus(Hat(), Tags::StagCrown, Rules().stagCrownEffectSeconds);
}

float EquippedItems::GetCategoryMultiplierFor(int category, const std::string& cape, const std::string& mask,
                                              const std::string& hat) {
  // The ids are parameters and do not pass through Worn, so the mode has to be tested here.
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return 1;
  const float base = 1 + Bonus(hat, Tags::QuartermasterBeret, AllRound());
  // The constants are indexes, one below the category: category 1 is compared as 0. A category
  // without a case keeps the hat's share.
  switch (category - 1) {
    case ItemCategory::kPrimary:
      return base + Bonus(cape, Tags::TrooperCape, Large());
    case ItemCategory::kBackup:
      return base + Bonus(mask, Tags::MedicMask, Large());
    case ItemCategory::kSpecial:
      return base + Bonus(cape, Tags::TinkerCape, Large());
    case ItemCategory::kSniper:
      return base + Bonus(cape, Tags::HunterCape, Large());
    case ItemCategory::kHeavy:
      return base + Bonus(cape, Tags::BlasterCape, Large());
    default:
      return base;
  }
}

float EquippedItems::GetCategoryBonusFor(int category, const std::string& cape, const std::string& mask,
                                         const std::string& hat) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return 0;
  // The hood counts for any category, and the mask or cape below adds to it for its own.
  float bonus = Bonus(hat, Tags::ShadowHood, AllRound());
  if (category - 1 == ItemCategory::kSniper) bonus += Bonus(mask, Tags::HunterMask, Large());
  if (category - 1 == ItemCategory::kMelee) bonus += Bonus(cape, Tags::BrawlerCape, Large());
  return bonus;
}

}  // namespace quenzo
