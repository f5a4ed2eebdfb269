#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;

// The currency shop opened over the menu: the menu's screens step aside while it shows and come back when it closes,
// with the level bar where the page shows it.
class MenuShopWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuShopWindow>& schema);

  void OpenCurrencyShop();
  void OnShopButton() { OpenCurrencyShop(); }
  void OnShopWindowClosed();
  bool get_LevelBarOnShopClose() const { return levelBarOnShopClose; }
  void set_LevelBarOnShopClose(bool value) { levelBarOnShopClose = value; }

 private:
  void Update() override;
  void OnDestroy() override;

  Ref<MainMenuController> menu;
  Ref<GameObject> shopHiddenObject;
  Ref<GameObject> shopClosedObject;
  bool levelBarOnShopClose = false;
};

}  // namespace quenzo
