#pragma once

#include <string>

namespace quenzo {

// What one step of a reward track gives: coins, gems, a gadget, or the item `itemTag`.
struct RewardRecord {
  // The kinds, as the tracks number them; each but kItem is named by its entry of kNameTerms.
  enum Kind : int { kCoins = 0, kGems, kCloak, kJetpack, kGrenade, kTurret, kMech, kItem };
  static constexpr const char* kNameTerms[] = {"rewards.coins",   "rewards.gems",   "rewards.cloak", "rewards.jetpack",
                                               "rewards.grenade", "rewards.turret", "rewards.mech"};
  static_assert(std::size(kNameTerms) == kItem);
  static constexpr char kAmountFormatTerm[] = "rewards.amountOf";  // "{0} {1}".

  int kind = kCoins;  // A Kind.
  int amount = 0;
  std::string pictureName;  // A sprite of the interface, for kinds other than kItem.
  std::string itemTag;

  // Empty for nothing; the bare name for one; else the amount and the name.
  std::string GetName() const;
  std::string GetPicture() const;
};

}  // namespace quenzo
