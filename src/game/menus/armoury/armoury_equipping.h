#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;

// The armoury's Equip and Unequip for the item chosen: a weapon carried in its category's slot, a worn item, a pet, a
// skin or a gadget, each saved as worn and shown at once on the figure and the cards.
class ArmouryEquipping : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryEquipping>& schema);

  void EquipSelection();
  void UnequipSelection();
  // Wears the tag under the chosen item's category.
  void EquipForSelection(const std::string& tag);
  void EquipSkin(const std::string& skinName);

 private:
  void CheckTour();

  Ref<LobbyHub> hub;
};

}  // namespace quenzo
