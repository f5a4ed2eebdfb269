#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class ItemPrice;
class MatchHud;

// A part of the HUD (`hud->itemButtons`): the row of consumables, each button using one of its item or selling one
// while none is held, with the toggle that folds the row away; and on the peaceful maps one more confetti for coins.
class HudItemButtons : public ScriptBehaviour {
 public:
  // The owned look of a button whose item has been bought here.
  static constexpr char kOwnedItemSprite[] = "button_blue";
  static constexpr char kOwnedItemPressedSprite[] = "button_blue";

  static void Describe(Schema<HudItemButtons>& schema);

  Ref<MatchHud> hud;

  void BindItemButton(const Ref<GameObject>& button);
  // Each button's count as the store holds it now, with its buy look while none is held; a HUD woken while the match
  // loads shows them again as it comes into play, for what was bought or given at the table meanwhile.
  void ShowCounts();
  void OnItemButton(Ref<ButtonHandler> sender);
  void UseItem(int index);
  void OnItemBought(int index, const ItemPrice& price);
  void ApplyGadgetToggle();
  // On the peaceful maps, where the gadget button throws confetti: one more, for its price at the player's tier.
  void BuyItemWithCoins();
  void OnCoinItemBought(const ItemPrice& price);
  // The count tag of a button: its item's tag, or on the peaceful maps the base of its tier tag.
  static std::string CountTagOf(const Ref<GameObject>& button);

  std::vector<Ref<GameObject>> itemButtons;
  std::vector<Ref<GameObject>> itemButtonsSecond;  // Paired by index, with the same names.

 private:
  void Start() override;
  void ShowCount(const Ref<GameObject>& button);

  Ref<GameObject> itemButtonsFrame;
  Ref<GameObject> gadgetToggle;
};

}  // namespace quenzo
