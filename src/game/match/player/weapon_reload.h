#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Reloading the item in hand, beside the PlayerController: asked for by the player's control or once the clip is
// empty, run for the length of the item's reload clip (slower or quicker by what the player wears), and shown on the
// copies. The HUD's ring ends a reload when it is full, where there is a HUD; the clip is filled from the reserve then.
class WeaponReload : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponReload>& schema);

  // The player's reload control: nothing while the clip is full, the reserve is empty, a charge, a throw or another
  // reload runs, or the player rides a mount.
  void Request();
  // Each frame on the local player: an empty clip reloads itself, unless the item is being changed or has just fired.
  void RequestIfEmpty();
  // Runs a reload at once; a single-round gun is filled without one.
  void Begin();
  // Fills the clip from the reserve.
  void Finish();
  // The item is being changed: a running reload ends without filling the clip.
  void Cancel();

  bool running = false;
  float speedFactor = 1;  // Of the reload's clip: what the player wears makes it quicker.

 private:
  // From the owner, on the copies.
  void ShowOnCopy();

  Ref<PlayerController> player;
};

}  // namespace quenzo
