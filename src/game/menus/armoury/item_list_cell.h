#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {

class UILabel;
class UISprite;
class UITexture;

// A card of the armoury's grid: the item's picture and name, and its price, or a mark when it is owned or worn.
class ItemListCell : public MonoBehaviour {
 public:
  static void Describe(Schema<ItemListCell>& schema);

  static inline Event<Ref<ItemListCell>> Selected;
  static inline Event<Ref<ItemListCell>> TappedWhenSelected;

  void SetItem(const HubSelection& item);
  void Refresh();
  void SetSelected(bool selected);

  const HubSelection& get_Item() const { return item; }
  bool get_IsSelected() const { return isSelected; }

 private:
  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWornItemChanged(std::string tag, int category, std::string previousTag);

  HubSelection item;
  bool isSelected = false;

  Ref<UISprite> plate;
  Ref<UITexture> picture;
  Ref<UILabel> nameLabel;
  Ref<GameObject> priceBlock;
  Ref<UILabel> priceLabel;
  Ref<UISprite> currencyIcon;
  Ref<GameObject> ownedMarker;
  Ref<GameObject> equippedMarker;
  Ref<GameObject> saleBadge;
  Ref<UILabel> saleLabel;
  Ref<GameObject> selection;
  Ref<GameObject> lockIcon;
};

}  // namespace quenzo
