#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The price of the eggs page's offer of three eggs, on its label; its first child's sprite shows the currency.
class EggOfferPrice : public ScriptBehaviour {
 public:
  static void Describe(Schema<EggOfferPrice>& schema);

 private:
  void OnEnable() override;
};

}  // namespace quenzo
