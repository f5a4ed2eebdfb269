#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Swaps the level bar for the busy indicator while a widget waits for something, and back.
class LevelBarBusySwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelBarBusySwitch>& schema);

  static void HideLevelBarShowBusy();
  static void ShowLevelBarHideBusy();

 private:
  void HideBar() { HideLevelBarShowBusy(); }
  void ShowBar() { ShowLevelBarHideBusy(); }
};

}  // namespace quenzo
