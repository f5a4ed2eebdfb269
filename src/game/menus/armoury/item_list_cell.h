#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class ItemPrefab;
struct ItemRecord;
class Egg;
class ItemCardLock;
class Renderer;
class Texture2D;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

// A card of the armoury's grid: the item's picture, name and tier, whether it is worn, its price or what locks it,
// the levels of its chain that are owned, and the server's sale and highlight badges. It keeps itself current
// through the item events and a refresh twice a second; a spare card is cleared and stands as an empty slot.
class ItemListCell : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemListCell>& schema);

  static inline Event<Ref<ItemListCell>> Selected;
  static inline Event<Ref<ItemListCell>> TappedWhenSelected;

  // Fills the card; `grouped` for a card of a group view (35000, 40000, 45000).
  void SetItem(const HubSelection& entry, bool grouped = false);
  void Apply();
  // Empties the card: nothing shows, nothing is listened to, until the next SetItem.
  void Clear();
  // The picture of an empty place of a category's grid.
  void ShowEmptySlot(int category);
  void Resubscribe();
  // The card's price, levels and badges again, at once.
  void Refresh();
  void SetSelected(bool selected);
  void SetEquipped(bool on);
  bool IsVisible() const;

  static Color TierColour(int tier);
  static std::string PipSpriteName(bool owned);
  // The child that shows the sign of an empty place.
  static constexpr char kEmptyMarkName[] = "EmptyMark";
  static constexpr char kPaintMarkName[] = "PaintMark";

  // ---- Price, pips and badges; the lock is ItemCardLock's.
  bool CanShowPrice() const;
  void RefreshPrice();
  void RefreshPips();
  void RefreshDiscountAlpha();
  void RefreshBadges();
  void RefreshOwnedIndicator();
  void RefreshEggAndPetLabels();

  HubSelection get_Item() const { return {itemTag, category}; }
  const std::string& get_ItemTag() const { return itemTag; }
  void set_ItemTag(const std::string& tag) { itemTag = tag; }
  int get_Category() const { return category; }
  void set_Category(int value) { category = value; }
  bool get_IsGrouped() const { return isGrouped; }
  void set_IsGrouped(bool value) { isGrouped = value; }
  bool get_IsCleared() const { return cleared; }
  bool get_IsSelected() const { return isSelected; }
  const std::string& get_ResolvedTag() const { return resolvedTag; }
  const std::string& get_NextLevelTag() const { return nextLevelTag; }

 private:
  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;
  void Subscribe();
  void Unsubscribe();
  void OnToggleChanged();
  void ComputeNextLevelTag();
  std::string ResolveTag() const;
  void LoadPicture();
  // Dresses the card's figure in its skin.
  void ShowSkinOnPreview(const Ref<Texture2D>& texture);
  void ShowOwnCape();
  // The player's egg of this card; none for another card or an egg he no longer has.
  const Egg* FindEgg() const;
  void RefreshNestedFlagMarker();
  void RefreshSaleBadge();
  void StartRefreshLoop();
  Routine RefreshLoop();
  // The levels that the pips stand for: from the one reached to the chain's end.
  std::vector<std::string> PipLevels() const;

  void OnWeaponEquipped(Ref<ItemPrefab> weapon);
  void OnWornItemChanged(std::string tag, int wornCategory, std::string previousTag);
  void OnWornItemRemoved(int wornCategory, std::string previousTag);
  void OnSkinSelected(const std::string& id, const std::string& previous);
  void OnWeaponSkinChanged(const ItemRecord* weapon, const std::string& skinId);
  void OnPetChanged();
  void OnUpgradeSlotChanged(std::string tag, std::string previousTag, int slotCategory);

  // The item.
  std::string itemTag;
  int category = 0;
  bool isGrouped = false;
  bool cleared = false;
  bool isSelected = false;
  std::string resolvedTag;  // The member of its chain that the player has reached; empty when none.
  std::string nextLevelTag;
  std::vector<std::string> upgradeChain;  // Empty when it has none.
  std::string currentLevelTag;
  int refreshPasses = 0;

  // The card's parts.
  Ref<UISprite> plate;
  Ref<GameObject> contentRoot;
  Ref<UITexture> picture;
  // A small figure that wears a character skin in the card's picture's place.
  Ref<GameObject> skinPreview;
  // The painted cape, once bought: the player's own painting where the picture stands.
  Ref<Renderer> customCapeRenderer;
  // On the special skin's card once the player has earned it.
  Ref<GameObject> specialUnlockedMarker;
  Ref<UILabel> nameLabel;
  Ref<UISprite> tierFrame;
  Ref<GameObject> equippedMarker;
  Ref<GameObject> trialMarker;  // A weapon lent for a few matches.
  Ref<GameObject> selection;
  // The cell counts as seen while both its label and its picture are.
  Ref<UIWidget> labelWidget;
  Ref<UIWidget> pictureWidget;
  Ref<GameObject> priceBlock;
  Ref<UILabel> priceLabel;
  Ref<UISprite> currencyIcon;
  Ref<GameObject> upgradeMarker;
  Ref<UIWidget> discountBadge;
  Ref<UILabel> discountLabel;
  Ref<GameObject> pipContainer;
  std::vector<Ref<UISprite>> levelPips;
  Ref<GameObject> saleBadge;
  Ref<GameObject> topBadge;
  Ref<GameObject> newItemBadge;
  Ref<UIWidget> ownedIndicator;
  // The lock over what the player cannot have yet: ItemCardLock.
  Ref<ItemCardLock> lock;
  // The league points that open a locked item, or an egg's hatching.
  std::vector<Ref<UILabel>> infoLabels;
  std::vector<Ref<UILabel>> eggLabels;
  // How long an egg still waits, or what it still needs.
  std::vector<Ref<UILabel>> eggTimerLabels;
  std::vector<Ref<UILabel>> petLabels;
};

}  // namespace quenzo
