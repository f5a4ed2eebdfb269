#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Keeps its object's label showing the player's gems, or a fixed text in the training level.
class CurrencyBalanceLabel : public ScriptBehaviour {
 public:
  void Refresh();

  // In the armoury, and once the shop has changed during the training level.
  static constexpr char alternateText[] = "0";

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnShopChanged();
  void Show(const std::string& text);
  Routine RefreshLoop();

  Ref<UILabel> label;
  std::string placeholderText = "-";
  bool stopped = false;
};

}  // namespace quenzo
