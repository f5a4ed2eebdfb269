#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// What the armoury, opened during a match, changes on the local player, beside his PlayerController: the way back
// from the shop, a purchase, the weapon and the skin chosen, each worn item put on or taken off, and the display
// switches, which the figure tells the copies again.
class PlayerArmouryLink : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerArmouryLink>& schema);

  // As the local interface sets up; the teardown takes them back with UnbindLobby.
  void BindLobbyCallbacks();
  void UnbindLobby();

 private:
  void OnWornItemChanged(int category);
  // What the figure wears, told again when the display switches change.
  void ResendAccessoriesHidden();
  void ResendVestAndHat();

  Ref<PlayerController> player;
};

}  // namespace quenzo
