#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The main menu's count of coins or gems, which follows every grant and purchase.
class MenuBalanceLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuBalanceLabel>& schema);

  void Refresh();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnBalanceChanged() { Refresh(); }
  void OnArmouryShown(bool shown);

  std::string currencyKey;  // Of the storage: coins or gems.
  Ref<UILabel> label;
};

}  // namespace quenzo
