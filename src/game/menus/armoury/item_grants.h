#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"

namespace quenzo {

// Gives the player an item of any category, bought or won: marks it owned with the steps of its chain below it, wears
// or selects it where asked, and tells the rest of the game. The starter armour and the novice armour are given here.
struct ItemGrants {
  using TagCallback = std::function<void(const std::string& tag)>;
  static void GrantItem(int category, const std::string& tag, int count = 1, int source = 0,
                        TagCallback onComplete = nullptr, TagCallback onGranted = nullptr, bool makeCurrentSkin = true,
                        bool wearIt = true, bool showPrompts = false);
  static void GrantItemCore(int category, const std::string& tag, const std::string& requestedTag,
                            TagCallback onChainGranted, TagCallback onComplete, TagCallback onSkinGranted,
                            bool addCount, int count, int source, bool showPrompts);
  static int GetUpgradeLevelsLeft(const std::string& tag);
  static constexpr char kStarterItemKey[] = "tutorial.starterArmour";  // 1 picks the first of the two.
  static constexpr char kStarterPlate[] = "timber_plate";
  static constexpr char kStarterVest[] = "timber_vest";  // Also the armour of the guided first visit.
  static void GrantStarterArmour();
  // The two flags of the novice armour.
  static constexpr char kNoviceArmourGivenKey[] = "armoury.noviceArmourGiven";
  static constexpr char kNoviceArmourKeptKey[] = "armoury.noviceArmourKept";
  // Given, and kept once the training is over.
  static bool HasNoviceArmour();
  static void RunAndroidPrompt(const std::string& key);
  static void RaiseItemAcquired();

  static inline Event<> ItemAcquired;
  static inline Event<std::string> ChainItemGranted;
  static inline Event<> GrantStarting;
};

}  // namespace quenzo
