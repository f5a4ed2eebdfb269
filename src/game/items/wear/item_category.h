#pragma once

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

    kHat = 6,     // The second worn slot.
    kArmour = 7,  // The fourth.
    kSkin = 8,
    kCape = 9,
    kBoots = 10,  // The third.
    kTiered = 11,
    kMask = 12,  // The extra slot.

    // The league's slots of character skins, which no item carries now; the lists of kSkin serve them.
    kLeagueSkins1000 = 1000,
    kLeagueSkins1100 = 1100,
    kLeagueSkins1200 = 1200,
    kLeagueSkins1300 = 1300,
    kLeagueSkins1400 = 1400,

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

  static constexpr bool IsGadget(int code) {
    return code == kThrowingGadget || code == kToolGadget || code == kSupportGadget;
  }

  static constexpr bool IsWear(int code) {
    return code == kHat || code == kArmour || code == kCape || code == kBoots || code == kMask;
  }
};

}  // namespace quenzo
