#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class UIButton;
class UILabel;
class UISprite;
class UITable;

// The panel that describes one item of the armoury: its numbers weighed against a second item, its features, price and
// sale, the actions allowed for it (buy, buy the next step, upgrade, equip) and its marks. It only holds widgets, any
// of which may be missing; `ItemInfo::Fill` decides what they show. The armoury has one, and so has the item
// info window.
class ItemInfoView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemInfoView>& schema);

  // The armoury's own panel, for its selection: weighed against what the player owns of its chain.
  void FillItemInfo(const HubSelection& selection);
  // Hides the rows that belong to one kind of item (a weapon's numbers, a gadget's, a piece of gear's), for the page
  // that is filled next to show its own.
  void HideKindRows();

  // Actions.
  Ref<GameObject> buyButton;
  Ref<GameObject> buyLaterNote;   // Says, in the guided first visit, that buying comes after it.
  Ref<UIButton> nextStepButton;   // Buys the next step of the chain.
  Ref<UIButton> secondaryButton;  // The gadget and pet pages' second action.
  Ref<GameObject> upgradeButton;
  Ref<UILabel> upgradeLabel;
  Ref<GameObject> lockPanel;  // The level that the item needs.
  Ref<UILabel> lockLabel;
  // Where the lock stands: alone, or under a Buy button shown with it.
  Ref<GameObject> lockPlace;
  Ref<GameObject> lockPlaceUnderBuy;
  Ref<GameObject> offerButton;
  Ref<UILabel> offerLabel;
  Ref<GameObject> equipButton;
  Ref<GameObject> unequipButton;
  Ref<GameObject> tryButton;
  Ref<GameObject> paintButton;  // Opens the skin editor.

  // Marks.
  Ref<GameObject> equippedMark;
  Ref<GameObject> lockedMark;
  Ref<GameObject> countBadge;  // A skin that the player painted.
  Ref<UILabel> countLabel;     // Matches left of a weapon on trial.
  Ref<UILabel> timerLabel;     // Time left of a timed item.
  Ref<GameObject> scrollAnchor;
  Ref<GameObject> featureMark;
  Ref<GameObject> deleteSkinButton;  // Deletes a skin of the player's own.
  Ref<GameObject> recordBadge;
  Ref<GameObject> specialModeButton;
  Ref<GameObject> chainMark;
  Ref<GameObject> armourMark;
  Ref<GameObject> chainCategoryMark;
  Ref<GameObject> skinMark;

  // Price.
  Ref<GameObject> priceView;
  Ref<UILabel> priceLabel;
  Ref<UISprite> currencyIcon;
  Ref<GameObject> saleBadge;
  Ref<UILabel> saleLabel;

  // Texts and numbers.
  Ref<UILabel> nameLabel;
  Ref<UILabel> descriptionLabel;
  Ref<UILabel> categoryLabel;
  Ref<GameObject> statPanel;
  std::vector<Ref<UILabel>> rangedStatLabels;    // The values of a weapon's four numbers,
  std::vector<Ref<UILabel>> rangedStatCaptions;  // and what each one is.
  std::vector<Ref<UILabel>> meleeStatLabels;
  std::vector<Ref<UILabel>> meleeStatCaptions;
  std::vector<Ref<GameObject>> statRows;      // The gadget and pet pages' numbers: each row's first label is its value,
  std::vector<Ref<UILabel>> statRowCaptions;  // its caption is here.
  std::vector<Ref<GameObject>> featureIcons;
  std::vector<Ref<UISprite>> featureLabels;  // The sprite of each feature icon; its label is the icon's child.
  Ref<UITable> featureTable;
  Ref<UILabel> gadgetNameLabel;
  Ref<UILabel> wearValueLabel;
  Ref<UILabel> wearCaptionLabel;
  Ref<UILabel> wearGroupLabel;

 private:
  // The marks of the chosen item's kind: armour, other worn items, skins.
  void ShowCategoryMarks(const HubSelection& selection);
};

}  // namespace quenzo
