#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// The weapons that the game itself names: the defaults of each category, the campaign's, the rewards, and the tables
// of the keys that the shop sells weapons under and of those withheld from menus. Read from the item registry once.
class FixedWeapons {
 public:
  using Tags = std::vector<std::string>;

  // These are prefab names, not tags.
  static const std::string& DefaultPrimaryName();    // The default primary weapon.
  static const std::string& CampaignPrizeName();     // The campaign's prize, usable online once found.
  static const std::string& DefaultSpecialName();    // The default special weapon.
  static const std::string& SignInRewardName();      // The reward for signing in.
  static const std::string& DefaultBackupName();     // The default backup weapon.
  static const std::string& DefaultMeleeName();      // The default melee weapon.
  static const std::string& CampaignPrimaryName();   // The campaign's primary weapon.
  static const std::string& BestCampaignFindName();  // The best of the campaign's finds.
  static const std::string& DefaultSniperName();     // The default sniper weapon.
  static const std::string& lastDefaultName();       // The default heavy weapon.
  static const std::string& fallbackWeaponName();    // The melee weapon of the peaceful maps.
  // This one is the default backup weapon's tag.
  static const std::string& GetDefaultWeaponTag();

  static const OrderedMap<std::string, std::string>& altKeyByTag();
  static const OrderedMap<std::string, std::string>& storageKeyByAltKey();
  static bool IsAltKey(const std::string& key);
  // The weapons that are won, not sold.
  static const Tags& reservedTags();
  static bool IsReservedTag(const std::string& tag);
  // Retired weapons: only their owners see them in menus.
  static const std::set<std::string>& GetRestrictedPrefabNames();
  static const std::set<std::string>& GetRestrictedTags();
};

}  // namespace quenzo
