#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace quenzo {

class Texture2D;

// What the player wears, carries and has chosen: the worn item of each worn category, the gadget of each slot, the pet
// and the weapon skins. Each change is saved, sent to the others and told to the armoury and the local player of a
// match, whose wear effects follow it.
struct WornItems {
  static constexpr char kNoviceArmourInUseKey[] = "tutorial.noviceArmourInUse";
  // 1 while the training's note on armour is due beside the figure.
  static constexpr char kTrainingHintKey[] = "tutorial.armourHint";
  static std::string WornSlotKeyOf(int category);
  static std::string DefaultItemForCategory(int category);
  // The worn item of a worn category; empty for any other category.
  static std::string GetStoredChainSelection(int category);
  // Six tags by weapon slot; empty for an empty slot.
  static std::vector<std::string> GetWeaponSlotTags();
  // The picture of what a category holds now; none for an empty one.
  static Ref<Texture2D> LoadSelectedItemPrefab(int category);
  static void SaveWornItem(const std::string& tag, int category);
  static void EquipItem(const std::string& tag, int category, bool toPlayer);
  static void EquipIfDifferent(const std::string& tag, int category, bool toPlayer);
  static void UnequipCategory(int category, bool toPlayer = true);
  static void RaiseWornItemChanged(const std::string& tag, int category, const std::string& previousTag);
  static void SaveUpgradeSlotItem(const std::string& tag, int category);
  static void SelectPet(const std::string& petId);
  static void DeselectPet(const std::string& petId);
  static void SelectSkin(const std::string& skinId);
  // Makes a skin the player's own and sends it.
  static void UploadSkinTexture(const std::string& skinName);

  static inline Event<std::string, int, std::string> WornItemChanged;     // Tag, category, previous tag.
  static inline Event<int, std::string> WornItemRemoved;                  // Category, previous tag.
  static inline Event<std::string, std::string, int> UpgradeSlotChanged;  // Tag, previous tag, category.
  static inline Event<> PetSelected;
  static inline Event<> PetDeselected;
};

}  // namespace quenzo
