#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;
class UILabel;
class UIToggle;

// The premium button of the central page: offered past the second level, and while a period runs, the time left and
// the medal of the days left in its place; it opens the premium window.
class MenuPremiumButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuPremiumButton>& schema);

  void RefreshProfileObjects();
  void OpenPremiumWindow();
  void ShowTimeLeft();

 private:
  void Update() override { RefreshProfileObjects(); }

  Ref<MainMenuController> menu;
  Ref<UIToggle> premiumOfferSwitch;
  Ref<GameObject> premiumButton;
  Ref<UILabel> profileTimerLabel;
  Ref<GameObject> premiumOfferLabel;
  Ref<GameObject> premiumRunningPanel;
  std::vector<Ref<GameObject>> tierIcons;
  float profileTimerCheckTime = 0;
};

}  // namespace quenzo
