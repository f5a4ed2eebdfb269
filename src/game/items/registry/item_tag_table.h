#pragma once

#include <string>
#include <vector>

namespace quenzo {

// Fixed handles on the registry's weapons, so that no code spells out a tag.
class ItemTagTable {
 public:
  // All 500 tags in their numbered order. Get throws OutOfRange.
  static const std::vector<std::string>& All();
  static const std::string& Get(int index);

  // The ids of the weapons with a part to play, for Tag and PrefabName.
  enum Role {
    // Everyone has these, one to a category.
    kDefaultPrimary = 3,
    kDefaultBackup = 1,
    kDefaultMelee = 9,
    kDefaultSpecial = 333,
    kDefaultSniper = 67,
    kDefaultHeavy = 160,
    kCampaignPrimary = 2,  // In place of the default primary in the campaign.
    kPeacefulMelee = 434,  // The only default on the peaceful maps.

    kCampaignPrize = 52,  // Found in a level, and then usable online too.
    kSignInReward = 302,
    kTrainingPurchase = 278,  // Cheap enough for the tutorial's reward.
  };
  static const std::string& Tag(Role role);
  static const std::string& PrefabName(Role role);

  // Prefab names of the weapons that lie in campaign levels, weakest first. They are never saved in a loadout.
  static const std::vector<std::string>& CampaignFinds();
  // Tags of the five weapons that are won, not sold. Each is owned when the int stored under its tag is 1.
  static const std::vector<std::string>& RewardTags();
};

}  // namespace quenzo
