#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchHud;
class UIButton;

// A part of the HUD (`hud->placement`): the panel that puts a deployable down. While it is open the weapon buttons step
// aside, since the weapon in hand is the deployable, and the buttons that nothing else may use meanwhile are off.
class HudPlacementPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudPlacementPanel>& schema);

  Ref<MatchHud> hud;

  void OpenPlacementPanel(const std::string& tag);
  void ClosePlacementPanel();
  void ConfirmPlacement();
  void CancelPlacement();
  // Once a frame, from the HUD.
  void UpdateLockedButtons();

  bool placementPanelOpen = false;
  bool placementPanelModal = false;  // While the panel is open; the pause button waits for it to close.
  Ref<GameObject> placementPanel;
  Ref<UIButton> placementConfirmButton;  // The deployable enables it while it stands on free ground.
  Ref<UIButton> placementCancelButton;

 private:
  void Awake() override;

  // Off in the training, and while a deployable is put down: the first while the placement panel shows, the other
  // for as long as the placing lasts, even while the menu hides the panel.
  Ref<UIButton> placementLockedButton;
  Ref<UIButton> placingLockedButton;
};

}  // namespace quenzo
