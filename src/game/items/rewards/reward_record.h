#pragma once

#include <string>

namespace quenzo {

// What one step of a reward track gives: 0 coins, 1 gems, 2 to 6 a gadget, 7 the item `itemTag`.
struct RewardRecord {
  static constexpr const char* kNameTerms[] = {"rewards.coins",   "rewards.gems",   "rewards.cloak", "rewards.jetpack",
                                               "rewards.grenade", "rewards.turret", "rewards.mech"};
  static constexpr char kAmountFormatTerm[] = "rewards.amountOf";  // "{0} {1}".

  int kind = 0;
  int amount = 0;
  std::string pictureName;  // A sprite of the interface, for kinds other than 7.
  std::string itemTag;

  // Empty for nothing; the bare name for one; else the amount and the name.
  std::string GetName() const;
  std::string GetPicture() const;
};

}  // namespace quenzo
