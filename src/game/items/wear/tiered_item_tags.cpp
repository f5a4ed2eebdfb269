/*
 * Builds and recognises the tags of tiered consumables, made of a base tag, a separator and a
 * number. Recognition goes through the fighting and peaceful gear lists, so an item in neither is
 * not tiered. The player's current tier then picks the name of the look.
 */
#include "game/items/wear/tiered_item_tags.h"

#include <algorithm>

#include "game/items/inventory/inventory_helpers.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr char kLookSeparator[] = "_tier";
constexpr char kFirstGrenadeLook[] = "gear_grenade_plain";

bool IsFollowedByDigit(const std::string& tag, const std::string& start) {
  // The digit keeps the unit separator from matching other names: gear_grenade_3 is a variant of
  // gear_grenade, but gear_grenade_plain is not. Only the first character after the separator is
  // checked.
  if (!tag.starts_with(start) || tag.size() == start.size()) return false;
  const char next = tag[start.size()];
  return next >= '0' && next <= '9';
}

}  // namespace

std::vector<std::string> TieredItemTags::AllTieredTags() {
  std::vector<std::string> tags(kFightingGear.begin(), kFightingGear.end());
  tags.insert(tags.end(), kPeacefulGear.begin(), kPeacefulGear.end());
  return tags;
}

bool TieredItemTags::IsVariantOf(const std::string& tag, const std::string& base) {
  return tag == base || IsFollowedByDigit(tag, base + kUpgradeSeparator) ||
         IsFollowedByDigit(tag, base + kUnitSeparator);
}

bool TieredItemTags::IsTiered(const std::string& tag) {
  return std::ranges::any_of(AllTieredTags(), [&](const std::string& base) { return IsVariantOf(tag, base); });
}

std::string TieredItemTags::BaseTagOf(const std::string& tag) {
  for (const std::string& base : AllTieredTags()) {
    if (IsVariantOf(tag, base)) return base;
  }
  return tag;
}

int TieredItemTags::CurrentTier() {
  // Peaceful maps use tier 0 whatever the player's level, and so does play without an experience
  // controller.
  if (inventory::OnPeacefulMap() || !ExperienceController::get_Instance()) return 0;
  return std::min(ExperienceController::GetTierFromLiveLevel(), TierCount());
}

int TieredItemTags::TierCount() {
  return static_cast<int>(ExperienceController::tierThresholds().size()) - 1;
}

std::string TieredItemTags::TagForCurrentTier(const std::string& tag, bool useMarkedText) {
  if (!IsTiered(tag)) return "";
  const std::string base = BaseTagOf(tag);
  const int tier = CurrentTier();
  // At tier 2 any grenade variant gives gear_grenade_tier2. Tier 0 has no number: it gives the
  // base tag, or the grenade's plain look if useMarkedText is set.
  if (tier > 0) return base + kLookSeparator + std::to_string(tier);
  return useMarkedText && base == kGrenade ? kFirstGrenadeLook : base;
}

std::string TieredItemTags::UnitTagAtTier(const std::string& tag, int tier) {
  return tag + kUnitSeparator + std::to_string(tier);
}

std::string TieredItemTags::UpgradeTagToTier(const std::string& tag, int tier) {
  return tag + kUpgradeSeparator + std::to_string(tier);
}

int TieredItemTags::PackSizeOf(const std::string& tag) {
  // A variant such as gear_grenade_3 does not equal the base tag and would get 3, so BaseTagOf has
  // to come first.
  return tag == kGrenade ? 5 : 3;
}

int TieredItemTags::MaxCountOf(const std::string& tag) {
  return tag == kGrenade ? 10 : 1'000'000;
}

}  // namespace quenzo
