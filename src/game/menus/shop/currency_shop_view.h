#pragma once

#include <array>

#include "engine/scene/scene.h"

namespace quenzo {

// The window of the currency shop.
class CurrencyShopView : public MonoBehaviour {
 public:
  // The share of each pack that is shown as a bonus.
  static inline std::array<int, 7> firstCurrencyBonuses{};
  static inline std::array<int, 7> secondCurrencyBonuses{};
};

}  // namespace quenzo
