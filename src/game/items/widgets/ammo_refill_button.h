#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UILabel;

// Sells a full reserve for the weapon in hand during a match; in the training's first step it fills it for nothing.
// Beside a weapon that has no rounds, such as the knife, it is out of sight. Its key does what a tap does, so that a
// player whose mouse looks around can buy too.
class AmmoRefillButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<AmmoRefillButton>& schema);
  // What a refill costs, in coins.
  static int PriceInCoins();

  void UpdateState(bool onlyOnChange);
  static void OnRefillBought();
  // The refill key: the shown button, when it can be tapped, is pressed.
  static void PressByKey();

 private:
  void Start() override { ShowPrice(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateState(true); }
  void OnClick() override;
  void ShowPrice();
  void ShowForWeaponInHand();

  static inline Ref<AmmoRefillButton> shown;

  Ref<GameObject> fullMarker;
  Ref<UIButton> button;
  Ref<UILabel> priceLabel;
  // Hidden while the shop that a shortfall opens is over the match.
  Ref<Transform> dialogAnchor;
};

}  // namespace quenzo
