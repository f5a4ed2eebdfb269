#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;

// Sells the local player full health; in the training level it is free. It hides while there is nothing to heal.
class HealButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<HealButton>& schema);
  // What healing costs, in coins.
  static int PriceInCoins();

  void Buy();
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void OnHealPaid();

  Ref<GameObject> fullIndicator;
  Ref<UIButton> button;  // On a child, since it is hidden.
};

}  // namespace quenzo
