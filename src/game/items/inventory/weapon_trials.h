#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ItemManager;

// Weapons lent for a few matches: the trial granted in place of the weapon of its category, counted down at the end
// of each match that allows it, and the replaced weapon given back when it ends. A component beside `ItemManager` on
// its object, reached by its own `Instance`.
class WeaponTrials : public ScriptBehaviour {
 public:
  using Tags = std::vector<std::string>;

  struct TrialItem {
    int remainingMatches = 0;
    std::string replacedTag;
  };

  static inline Ref<WeaponTrials> Instance;

  OrderedMap<std::string, TrialItem> trialItems;
  Tags expiredTrialTags;

  void GrantTrialItem(const std::string& tag);
  void CountDownTrialItems();  // At the end of a match.
  void ExpireTrialItem(const std::string& tag);
  // Lent for a few matches, with matches left; no while there are no trials.
  static bool IsOnTrial(const std::string& tag);
  // Forgets the trial and the discount of a weapon that has been bought. Answers whether it was on trial.
  static bool RemoveItemByTag(const std::string& tag);
  void SaveTrialItems() const;
  void LoadTrialItems();

  static inline Event<> trialItemsExpired;

 private:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void RestoreReplacedWeapon(const std::string& expiredTag, const std::string& replacedTag);
  void RestoreDefaultWeapon(const std::string& expiredTag, int position);

  // The manager beside it, whose weapons are lent.
  Ref<ItemManager> items;
};

}  // namespace quenzo
