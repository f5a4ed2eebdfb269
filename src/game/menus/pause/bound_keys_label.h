#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// A key of the pause menu's list, written from the keys that the player has chosen while it shows, so that the list
// follows the game options. Rows without a key to choose (the mouse's look, Escape) keep their text.
class BoundKeysLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<BoundKeysLabel>& schema);

  // The keys of a row of the list ("walk", "weapons", "gadget", "jump" ...) as written for a player; empty for a row
  // whose key cannot be chosen.
  static std::string TextOf(std::string_view row);

 private:
  void Update() override;

  std::string row;
};

}  // namespace quenzo
