#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;
class UILabel;

// The records over the menu: the player's wins and best arena run, opened by the dock's Records button, which stands
// over them and closes them again.
class MenuRecordsPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuRecordsPanel>& schema);

  void OpenStatsPanel();
  void CloseStatsPanel();

  Ref<GameObject> statsPanel;
  // The dock's Records button, which the page wires.
  Ref<GameObject> statsContentButton;

 private:
  Routine SetStatsPanelShownRoutine(bool shown);

  Ref<MainMenuController> menu;
  Ref<GameObject> statsButton;
  Ref<Transform> statsContentParent;
  Ref<UILabel> statsCountLabel;
  Ref<UILabel> statsTotalLabel;
};

}  // namespace quenzo
