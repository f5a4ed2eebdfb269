#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Looking through the scope of the item in hand, beside the PlayerController: the view narrows to the item's field,
// the weapon's camera is hidden behind the scope's picture, and every other device is told, so that a spectator sees
// through it too. The view's own field, the one that the options choose, is kept here for when the scope is lowered.
class WeaponScope : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponScope>& schema);

  // Raises the scope of the item in hand, or lowers it.
  void Toggle();
  // Lowers it, if it is raised.
  void Lower();
  // From the owner, on every other device.
  void Set(bool zoomed);
  bool IsZoomed() const { return zoomed; }
  // In the first matches, for an item with a scope that has not yet been used.
  void ShowHint();
  bool IsHintPending() const { return hintPending; }

  float get_ViewFieldOfView() const { return viewFieldOfView; }
  // Applied at once unless the scope is raised.
  void set_ViewFieldOfView(float degrees);

 private:
  Ref<PlayerController> player;
  bool zoomed = false;
  bool hintPending = true;
  float viewFieldOfView = 60;
};

}  // namespace quenzo
