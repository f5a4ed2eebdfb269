#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Changing the item in hand, beside the PlayerController: the hands lower the item, the one of the chosen slot (of the
// loadout, the throwing slot or the carrying slot) is taken in hand, and they raise it again. A running reload ends,
// and while the change runs nothing fires or reloads itself.
class WeaponChange : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponChange>& schema);

  // Starts a change to that slot, ending one that runs.
  void ChangeTo(int slot);
  int get_Slot() const { return slot; }
  bool IsChanging() const { return changing; }
  // Degrees by which the item in hand is lowered, 0 to 40.
  float get_LoweredDegrees() const { return loweredDegrees; }
  // The item is up at once, and the change is over.
  void Finish();
  // The item is up at once (a mount's weapon is never lowered).
  void RaiseAtOnce() { loweredDegrees = 0; }

 private:
  Routine Run();

  Ref<PlayerController> player;
  int slot = 0;
  bool changing = false;
  float loweredDegrees = 0;
};

}  // namespace quenzo
