#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

class ItemPrice;
class UILabel;

// A price as a number beside the icon of its currency.
class PriceView : public ScriptBehaviour {
 public:
  static void Describe(Schema<PriceView>& schema);

  static constexpr char kNamedCurrencyKey[] = "Gems";

  void SetPrice(const std::optional<ItemPrice>& price);

 private:
  Ref<UILabel> amountLabel;
  Ref<GameObject> otherCurrencyIcon;
  Ref<GameObject> namedCurrencyIcon;
};

}  // namespace quenzo
