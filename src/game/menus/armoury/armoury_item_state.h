#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class Texture2D;

// What an item of the armoury is to the player, for its card, the information panel and the lists: whether he owns
// it and wears or carries it, the step of its chain that he can buy next, its picture and its name.
struct ArmouryItemState {
  static bool IsOwned(const HubSelection& selection);
  static bool IsEquipped(const HubSelection& selection);
  // What a player can buy next of it; empty when nothing is left to buy.
  static std::string TagOnSale(const HubSelection& selection);
  static Ref<Texture2D> PictureOf(const HubSelection& selection);
  // Its name in the player's language; a painted skin's is the name he gave it.
  static std::string DisplayNameOf(const HubSelection& selection);
};

}  // namespace quenzo
