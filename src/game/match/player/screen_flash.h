#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// The full-screen overlay of the local player, beside the PlayerController, and its flashes: the death's, which fades
// in and holds while the death says, and a short one that an item's clip may call by the name "ScreenFlash".
class ScreenFlash : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenFlash>& schema);

  // The overlay's prefab, which the match loads behind its loading screen.
  static constexpr char kOverlayPrefab[] = "match/screen_flash";

  // Puts the overlay, clear, over the local player's screen; the local interface's set-up calls it.
  void CreateOverlay();
  void RemoveOverlay();
  // Fades the overlay in, holds it while `death` holds the flash and the view is on, then clears it quickly.
  Routine ForDeath();
  // Fades the overlay in and out again.
  Routine Flash();
  bool IsShowing() const { return showing; }

 private:
  // The alpha of the target's picture, from one value to the other over that time.
  static Routine Fade(Ref<GameObject> target, float from, float to, float duration);

  Ref<PlayerController> player;
  Ref<GameObject> overlay;
  bool showing = false;
};

}  // namespace quenzo
