#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UILabel;

// Sells a full reserve for the weapon in hand during a match; in the training's first step it fills it for nothing.
class AmmoRefillButton : public MonoBehaviour {
 public:
  static void Describe(Schema<AmmoRefillButton>& schema);

  void UpdateState(bool onlyOnChange);
  static void OnRefillBought();

 private:
  void Start() override { ShowPrice(); }
  void OnEnable() override { UpdateState(false); }
  void Update() override { UpdateState(true); }
  void OnClick() override;
  void ShowPrice();

  Ref<GameObject> fullMarker;
  Ref<UIButton> button;
  Ref<UILabel> priceLabel;
  // Hidden while the shop that a shortfall opens is over the match.
  Ref<Transform> dialogAnchor;
};

}  // namespace quenzo
