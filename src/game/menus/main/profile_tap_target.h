#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A 3D object of the main menu, the player's own figure, that opens the profile when tapped. A press that travels
// too far is a drag, not a tap; a widget under the finger takes the tap instead.
class ProfileTapTarget : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProfileTapTarget>& schema);

  // Whether a release at `up` after a press at `down` counts as a tap: their distances from the screen's origin may
  // differ by `tapTolerance` at most.
  bool IsTap(Vector2 down, Vector2 up) const;
  void OnPointerDown(Vector2 position);
  void OnPointerUp(Vector2 position);

  float tapTolerance = 20;

 private:
  void Update() override;
  bool IsUnderPointer(Vector2 position) const;

  Vector2 pointerDownPosition;
  bool pressed = false;
};

}  // namespace quenzo
