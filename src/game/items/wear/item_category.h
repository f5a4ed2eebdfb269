#pragma once

#include <algorithm>
#include <array>

namespace quenzo {

// The codes that say what kind of item a tag names. They travel as plain ints.
struct ItemCategory {
  enum Code : int {
    kUnknown = -1,

    // The six weapon slots, kWeaponSlotCount of them.
    kPrimary = 0,
    kBackup = 1,
    kMelee = 2,
    kSpecial = 3,
    kSniper = 4,
    kHeavy = 5,

    kHat = 6,
    kArmour = 7,
    kSkin = 8,
    kCape = 9,
    kBoots = 10,
    kTiered = 11,
    kMask = 12,

    kItemSkin = 2000,
    kLeagueHat = 2100,     // A hat of the league's looks, listed under the skins; served as kHat.
    kSkinsTabSkin = 2200,  // A character skin listed under the skins; served as kSkin.

    // As in GadgetCategory.
    kThrowingGadget = 12500,
    kToolGadget = 13000,
    kSupportGadget = 13500,

    kPet = 25000,
    kEgg = 30000,
  };

  static constexpr int kWeaponSlotCount = 6;

  // The sections of character skins in which no item is listed now, 1000 to 1400 by hundreds; a code of one is still
  // read as a character skin, and the lists of kSkin serve it.
  static constexpr std::array<int, 5> kUnlistedSkinSections = {1000, 1100, 1200, 1300, 1400};

  static constexpr bool IsUnlistedSkinSection(int code) {
    return std::ranges::find(kUnlistedSkinSections, code) != kUnlistedSkinSections.end();
  }

  static constexpr bool IsGadget(int code) {
    return code == kThrowingGadget || code == kToolGadget || code == kSupportGadget;
  }

  static constexpr bool IsWear(int code) {
    return code == kHat || code == kArmour || code == kCape || code == kBoots || code == kMask;
  }
};

}  // namespace quenzo
