#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps its object's label showing the player's gems, or a fixed text in the training level.
class CurrencyBalanceLabel : public MonoBehaviour {
 public:
  void Refresh();

 private:
  static constexpr char alternateText[] = "0";  // In the armoury, and once the shop has changed.

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnShopChanged();
  void Show(const std::string& text);
  Routine RefreshLoop();

  std::string placeholderText = "-";
};

}  // namespace quenzo
