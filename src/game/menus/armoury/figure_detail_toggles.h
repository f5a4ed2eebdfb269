#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
class UIToggle;

// The toggles beside the armoury's figure that choose the display switches (DisplaySwitches): figures and worn items
// in full detail, the figure following at once. They show with the gear and the league's looks. A hats toggle
// elsewhere may call OnSettingToggleHats.
class FigureDetailToggles : public ScriptBehaviour {
 public:
  static void Describe(Schema<FigureDetailToggles>& schema);

  void OnDetailedFigureToggle();
  void OnDetailedGearToggle();
  void OnSettingToggleHats();

 private:
  void Start() override;
  void Update() override;

  Ref<LobbyHub> hub;
  Ref<UIToggle> detailedFigureToggle;  // Figures in full detail.
  Ref<UIToggle> detailedGearToggle;    // Worn items in full detail.
};

}  // namespace quenzo
