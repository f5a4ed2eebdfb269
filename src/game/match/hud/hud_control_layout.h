#pragma once

#include <array>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchHud;
class UIWidget;

// A part of the HUD (`hud->controlLayout`): where the movable touch controls stand and how large, as the player left
// them for the side in force, and the weapon slot buttons or, without them, the optional button in their place.
class HudControlLayout : public ScriptBehaviour {
 public:
  static constexpr float kOffScreenX = 10000;
  // Zoom, reload, jump, fire, the stick, the gadget and the aim button take the stored sizes of these places.
  static constexpr size_t kSizedControls = 8;

  static void Describe(Schema<HudControlLayout>& schema);

  Ref<MatchHud> hud;

  // Puts the seven controls where the player left them, for the side in force.
  void ApplyControlLayout();
  // The weapon slot buttons, or without them the carousel alone, as the player chose in the settings.
  void ApplyOptionalButtonLayout();
  // The optional button stands at its place, or far off the screen; it stays active either way.
  void SetOptionalButtonShown(bool shown);
  static Ref<UIWidget> WidgetOfObject(const Ref<GameObject>& object);

  // Where the optional button and the two button groups stood in the scene, taken on wake.
  static inline Vector3 optionalButtonHome;
  static inline Vector3 standardGroupHome;
  static inline Vector3 optionalGroupHome;

  Ref<GameObject> optionalButton;
  Ref<GameObject> standardButtonGroup;  // The weapon slot buttons, shown unless the player turned them off.
  Ref<GameObject> optionalButtonGroup;  // Shown in their place.

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ApplyControlSizes();
  // The movable controls, in the order of the saved positions and sizes; the extra control has a size only.
  std::array<Ref<GameObject>, kSizedControls> ControlsInLayoutOrder() const;

  Ref<GameObject> zoomControl;
  Ref<GameObject> reloadControl;
  Ref<GameObject> jumpControl;
  Ref<GameObject> fireControl;
  Ref<GameObject> joystickObject;
  Ref<GameObject> gadgetControl;
  Ref<GameObject> aimControl;
  Ref<GameObject> confettiControl;
  Ref<GameObject> gadgetElementHolder;  // Stands where the gadget control does, and takes its size.
  std::vector<int> sceneWidths;         // Of the controls, before the player's sizes.
  Ref<Transform> leftCorner;
  Ref<Transform> rightCorner;
};

}  // namespace quenzo
