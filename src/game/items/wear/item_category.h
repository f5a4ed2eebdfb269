#pragma once

namespace quenzo {

// The codes that say what kind of item a tag names. They travel as plain ints.
struct ItemCategory {
  enum Code : int {
    kUnknown = -1,

    // The six weapon slots.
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

    kItemSkin = 2000,

    // As in GadgetCategory.
    kThrowingGadget = 12500,
    kToolGadget = 13000,
    kSupportGadget = 13500,

    kPet = 25000,
    kEgg = 30000,
  };

  static constexpr bool IsGadget(int code) {
    return code == kThrowingGadget || code == kToolGadget || code == kSupportGadget;
  }

  static constexpr bool IsWear(int code) {
    return code == kHat || code == kArmour || code == kCape || code == kBoots || code == kMask;
  }
};

}  // namespace quenzo
