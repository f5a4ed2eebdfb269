#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {

class UILabel;
class UISprite;

// The armoury's information panel: the selected item's name, kind, numbers and price, with Buy, Equip, Unequip and
// Try, each shown only where it applies.
class ItemInfoView : public MonoBehaviour {
 public:
  static void Describe(Schema<ItemInfoView>& schema);

  void FillItemInfo(const HubSelection& selection);

 private:
  void ShowStats(const HubSelection& selection);

  Ref<UILabel> nameLabel;
  Ref<UILabel> categoryLabel;
  Ref<UILabel> descriptionLabel;
  std::vector<Ref<UILabel>> statLabels;
  std::vector<Ref<UILabel>> statValues;
  Ref<GameObject> priceView;
  Ref<UILabel> priceLabel;
  Ref<UISprite> currencyIcon;
  Ref<GameObject> saleBadge;
  Ref<UILabel> saleLabel;
  Ref<GameObject> buyButton;
  Ref<GameObject> equipButton;
  Ref<GameObject> unequipButton;
  Ref<GameObject> tryButton;
  Ref<GameObject> paintButton;  // Opens the skin editor.
  Ref<GameObject> equippedMark;
  Ref<GameObject> ownedMark;
  Ref<UILabel> lockLabel;  // Why an item that is neither owned nor for sale cannot be had here.
};

}  // namespace quenzo
