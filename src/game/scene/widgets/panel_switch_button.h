#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Goes back from a sub-panel of a screen to its main panel.
class PanelSwitchButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<PanelSwitchButton>& schema);

 private:
  void OnClick() override;

  Ref<GameObject> subPanel;
  Ref<GameObject> mainPanel;
};

}  // namespace quenzo
