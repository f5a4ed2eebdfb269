#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The shop where coins and gems are bought.
class CurrencyShop : public MonoBehaviour {
 public:
  static Ref<CurrencyShop> get_Instance();
  bool IsWindowOpen() const;
};

}  // namespace quenzo
