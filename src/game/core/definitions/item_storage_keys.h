#pragma once

#include <string>

namespace quenzo {

// The keys of `Storage` that hold the player's items: his loadouts, what he owns and what he wears. Saved profiles
// depend on the texts: never change one.
struct ItemStorageKeys {
  // Loadouts and owned items (texts, '#'-separated).
  static std::string get_StandardLoadoutKey() { return "loadout.standard"; }  // The key of loadout set 0.
  static constexpr char PeacefulLoadoutKey[] = "loadout.peaceful";            // The key of loadout set 3.
  static std::string get_EquippedListKey() { return "loadout.equipped"; }
  static std::string get_CollectedItemsKey() { return "items.collected"; }

  // The item worn in each slot (texts), and what is stored there while nothing is.
  static std::string get_WornCapeKey() { return "worn.cape"; }      // Category 9.
  static std::string get_WornHatKey() { return "worn.hat"; }        // Category 6.
  static std::string get_WornBootsKey() { return "worn.boots"; }    // Category 10.
  static std::string get_WornArmourKey() { return "worn.armour"; }  // Category 7.
  static std::string get_WornMaskKey() { return "worn.mask"; }
  static std::string get_CapeSlotEmptyValue() { return "cape_none"; }
  static std::string get_WornHatEmptyValue() { return "hat_none"; }
  static std::string get_WornBootsEmptyValue() { return "boots_none"; }
  static std::string get_WornArmourEmptyValue() { return "armour_none"; }
  static std::string get_WornMaskEmptyValue() { return "mask_none"; }
  // The hat and armour whose look is shown, which may differ from the ones that protect.
  static constexpr char HatLookKey[] = "worn.hatLook";
  static constexpr char ArmourLookKey[] = "worn.armourLook";
};

}  // namespace quenzo
