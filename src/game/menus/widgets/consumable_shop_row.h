#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UILabel;

// A row of an item screen for a consumable whose use starts a timed effect: its price while none is held, how many are
// held otherwise, with a buy or an owned look on its button; it refreshes itself when an effect starts for its item.
class ConsumableShopRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConsumableShopRow>& schema);

  // The scene whose rows take the owned look from the start.
  static constexpr char kSpecialScene[] = "MarkedItems";
  static constexpr char kBuySprite[] = "button_green";
  static constexpr char kOwnedSprite[] = "button_blue";

  void Refresh();
  void OnEffectStarted(const std::string& tag);
  void ShowOwned();
  void ShowNotOwned();
  void HideStatusUnlessPurchasing();

  bool purchasing = false;

 private:
  void Start() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  std::string CountTag() const;
  void SetButtonSprite(const std::string& sprite);

  Ref<UIButton> button;
  Ref<UILabel> statusLabel;
  Ref<UILabel> countLabel;
  Ref<GameObject> buyPromptObject;
  Ref<GameObject> itemObject;
  Ref<GameObject> priceObject;
  Ref<GameObject> specialObject;
  bool onSpecialScene = false;
  std::string specialTag;
  std::string tag;
};

}  // namespace quenzo
