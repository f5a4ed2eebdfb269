#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Shows the special offer of the server's settings, and its price.
class OfferPriceView : public ScriptBehaviour {
 public:
  static void Describe(Schema<OfferPriceView>& schema);

  void Refresh();

 private:
  void OnEnable() override { Refresh(); }

  Ref<UILabel> offerLabel;
  Ref<UILabel> priceLabel;
  Ref<GameObject> coinIcon;
  Ref<GameObject> gemIcon;
};

}  // namespace quenzo
