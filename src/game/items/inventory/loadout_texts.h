#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ItemPrefab;

// The stored loadout texts: for each weapon set, the prefab names it carries by category, with the defaults that a
// fresh profile starts from; and the weapons found in the campaign.
class LoadoutTexts {
 public:
  struct LoadoutSetRecord {
    std::string storageKey;
    std::string (*defaultTextProvider)() = nullptr;
  };

  static const OrderedMap<int, LoadoutSetRecord>& loadoutSets();
  static std::vector<std::string> GetLoadoutTextKeys();
  static std::string ReadLoadoutText(const std::string& storageKey);
  static void WriteLoadoutSlot(const std::string& storageKey, const std::string& weaponName, int position);
  static void StoreWeaponInLoadoutTexts(const Ref<ItemPrefab>& weapon);
  // The prefab names of the weapons found in the campaign.
  static std::vector<std::string> GetCollectedItems();
  // Four of the default weapons have to be found in the campaign before they may be taken into it.
  static bool IsAllowedInCampaign(const std::string& prefabName);
  // In the campaign, the prefab name of the weapon of that category that the player carries online but not here, as
  // it has yet to be found in the campaign; empty when there is none.
  static std::string HeldBackFromCampaign(int category);

  static std::string DefaultLoadoutText(const std::string& storageKey);
  static std::string DefaultLoadoutFull();
  static std::string DefaultLoadoutEquipped();
  static std::string DefaultLoadoutStarter();
  static std::string DefaultLoadoutWithExtra();
  static std::string DefaultLoadoutFixed();
  static std::string DefaultLoadoutFallback();
};

}  // namespace quenzo
