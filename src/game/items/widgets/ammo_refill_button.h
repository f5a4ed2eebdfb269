#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UILabel;

// Sells a full reserve for the weapon in hand, during a match.
class AmmoRefillButton : public MonoBehaviour {
 public:
  static void Describe(Schema<AmmoRefillButton>& schema);

 private:
  void Start() override;
  void OnEnable() override { UpdateState(false); }
  void Update() override { UpdateState(true); }
  void OnClick() override;
  void UpdateState(bool onlyOnChange);
  static void OnRefillBought();

  Ref<GameObject> fullMarker;
  Ref<UIButton> button;
  Ref<UILabel> priceLabel;
};

}  // namespace quenzo
