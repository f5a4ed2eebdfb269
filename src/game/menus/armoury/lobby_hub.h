#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/menus/armoury/hub_selection.h"
#include "game/menus/armoury/hub_tab.h"
#include "game/menus/armoury/item_grants.h"

namespace quenzo {

class ArmouryBalances;
class ArmouryCameras;
class ArmouryCarousel;
class ArmouryCategoryRows;
class ArmouryChoice;
class ArmouryClosing;
class ArmouryEquipping;
class ArmouryFigure;
class ArmouryFigureTurning;
class ArmouryHints;
class ArmouryLighting;
class ArmouryPainting;
class ArmouryPetPanel;
class ArmouryPurchases;
class ArmouryTabs;
class ArmouryTour;
class ArmouryTryOut;
class ChosenItemBar;
class Camera;
class CharacterPreview;
class ItemCardGrid;
class ItemInfoView;
class ItemListCell;
class Light;
class NewItemBadges;
class Texture2D;
class UILabel;
class UIScrollView;
class UIToggle;

// The armoury: a persistent overlay over the menus and matches, where items are looked at, bought, worn and tried. The
// item services that it and the rest of the game call are classes of their own: ArmouryCategories, ArmouryItemState,
// ItemPrices, CurrencyPayment, WornItems, ItemGrants, AfterMatchOffer, ArmouryVisibility, WearLists, DisplaySwitches
// and ItemPreviewModels. The parts of the screen with a job of their own are components beside it, most with a `hub`
// reference back; ARCHITECTURE.md lists them. The screen holds what ties them together: showing and hiding it, moving
// to a category and listing it, and the figure's stage.
class LobbyHub : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbyHub>& schema);

  static inline Ref<LobbyHub> Instance;

  // Every category cell shows again what its category shows now.
  void RefreshCategoryCells();

  // ---- Equip and Unequip: ArmouryEquipping.

  Ref<ArmouryEquipping> get_Equipping() const { return equipping; }
  // The skin editor and the new skin's slot: ArmouryPainting.
  Ref<ArmouryPainting> get_Painting() const { return painting; }
  // Hides the screen's objects, as under the skin editor, or shows them again; the armoury stays shown meanwhile.
  void SetScreenActive(bool active);

  // ---- Purchases: ArmouryPurchases, which sells the chosen item and the eggs' offer, opens the shop under the
  // armoury when the balance falls short, and shows and reports what was bought.

  Ref<ArmouryPurchases> get_Purchases() const { return purchases; }
  // The figure's stage, which steps aside while a purchase waits for the shop.
  Ref<GameObject> get_PreviewDragArea() const { return previewDragArea; }
  // Whether a passing view that answers the player, such as a ready egg's note, stands beside the figure.
  bool HasPreviewExtraComponents() const;
  // The coins and gems, and the new items' badges with them: ArmouryBalances.
  Ref<ArmouryBalances> get_Balances() const { return balances; }

  // ---- Showing and hiding.

  // Shows or hides the armoury: ArmouryVisibility::SetLobbyShown.
  void SetShown(bool shown);
  // The scene's cameras, off while the armoury is shown: ArmouryCameras. Its light: ArmouryLighting.
  Ref<ArmouryCameras> get_Cameras() const { return cameras; }
  void ActivateLobby();
  // The list shown again, as when the shop gives the armoury back.
  void ShowCategoryObjectIfHidden();
  // Real time when the armoury was last shown.
  float get_ShownAtTime() const { return shownAtTime; }
  // Leaving it, by the back key or the close button: ArmouryClosing.
  Ref<ArmouryClosing> get_Closing() const { return closer; }
  // Weapons tried on the range: ArmouryTryOut.
  Ref<ArmouryTryOut> get_TryOut() const { return tryOut; }
  // Called as the armoury closes, once each for the screen that opened it and always.
  std::function<void()> returnAction;
  std::function<void()> closeAction;

  // The figure, whose detail the toggles beside it (FigureDetailToggles) choose.
  Ref<Transform> get_PreviewRoot() const;

  // ---- The guided first visit: ArmouryTour, which the screen checks again after each tap that may move it on.

  Ref<ArmouryTour> get_Tour() const { return tour; }
  // Set while the loaner armour that the training gave waits to be replaced, by the note beside the figure
  // (ArmouryStageNotes); the armoury does not let the player go.
  bool get_TrainingPending() const { return trainingPending; }
  void set_TrainingPending(bool pending) { trainingPending = pending; }

  // ---- The category open, the item chosen in it and where the next show opens: ArmouryChoice, which also knows what
  // each category lists and which categories' items can be chosen. The screen moves between categories and lists
  // them; the strip of tabs is ArmouryTabs.

  Ref<ArmouryChoice> get_Choice() const { return choice; }
  void set_ApplyToPlayer(bool apply) { applyToPlayer = apply; }
  Ref<CharacterPreview> get_Preview() const { return preview; }
  void NotifyItemPurchased(const std::string& tag);
  void NotifySkinEquipped(const std::string& name);

  Ref<ArmouryTabs> get_Tabs() const { return tabs; }
  // Moves the armoury to a category: its grid of cells, its default item when none is given, its list.
  void OpenCategory(int category, const HubSelection& selection);
  void OpenCategory(int category, std::optional<HubSelection> selection, bool keepStoredItem);
  // The same after choosing the category's tab and switching its cell on.
  void SelectCategory(int category, const std::optional<HubSelection>& selection, bool keepStoredItem);
  // Fills the list with the open category's cards, and chooses the selection's among them.
  void BuildItemGrid(const std::optional<HubSelection>& selection);
  // Lists the open category, in the carousel or the grid, and chooses the item in it.
  void ListCategory(const std::optional<HubSelection>& selection);
  void ListCategory(const HubSelection& selection) { ListCategory(std::optional(selection)); }
  // A tap on a category cell, a toggle named for its category.
  void OnCategoryToggle();
  void OnCategoryToggle(const Ref<UIToggle>& toggle);
  // Opens the pets again when they changed while shown.
  void RefreshPetCategory();
  // New discounts from the server reach the cards and the panel while the armoury is shown.
  void OnDiscountsChanged();
  // The figure and what it wears and holds: ArmouryFigure.
  Ref<ArmouryFigure> get_Figure() const { return figure; }
  // The figure's turning by drags and its pose for the chosen item: ArmouryFigureTurning.
  Ref<ArmouryFigureTurning> get_FigureTurning() const { return figureTurning; }
  // The figure: the first child of the preview's holder.
  Ref<Transform> get_PreviewTransform() const;
  void LayoutCategoryColumns();
  // The worn cape's value while the player's painted cape is worn.
  static constexpr char kCustomCapeValue[] = "custom_cape";
  // The rows of category cells over the list: ArmouryCategoryRows.
  Ref<ArmouryCategoryRows> get_CategoryRows() const { return categoryRows; }
  // The badges of new items on the tabs and the category cells: NewItemBadges.
  Ref<NewItemBadges> get_NewItemBadges() const { return newItemBadges; }
  // The grid of the list's cards, their sizing and the empty places: ItemCardGrid.
  Ref<ItemCardGrid> get_CardGrid() const { return cardGrid; }
  // The list's cards are sized again over the next two frames, which then scroll it back to the chosen card.
  void RefitList() { gridRefreshFrames = 2; }

  // ---- The pointer hints outside the guided first visit: ArmouryHints.

  Ref<ArmouryHints> get_Hints() const { return hints; }

  // ---- The bar of the chosen item under the list: ChosenItemBar, which folds the chosen item's categories away.

  Ref<ChosenItemBar> get_ChosenItemBar() const { return chosenItemBar; }

  // ---- The carousel of armour: ArmouryCarousel, in the list's place while the armour is open.

  Ref<ArmouryCarousel> get_Carousel() const { return carousel; }

  // ---- The information panel: ItemInfoView, which ItemInfo fills (item_info.cpp, item_info_pages.cpp), and the
  // pets' and eggs' part of it, ArmouryPetPanel.

  Ref<ItemInfoView> get_InfoView() const { return infoView; }
  // Where windows over the armoury's screen stand, as the pet window does.
  Ref<Transform> get_ScreenRoot() const;
  // The eggs shown again after they changed, when the eggs are open.
  void ReopenEggsCategory();

  // ---- Callbacks that other areas set. Each may be empty.

  bool applyToPlayer = true;
  std::function<void(const std::string& tag)> onItemPurchased;
  std::function<void(const std::string& tag)> onWeaponEquipped;
  std::function<void(const std::string& skinName)> onSkinEquipped;
  std::function<void(int category, const std::string& previousTag, const std::string& tag)> onWornItemChanged;
  std::function<void(int category, const std::string& previousTag)> onWornItemRemoved;

 private:
  friend struct ItemInfo;
  friend struct ArmouryVisibility;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // The rank that a tag needs under the category shown now.
  int CategoryOfTag(const std::string& tag) const;
  void OnDisable() override;
  void CheckNewItemsInList();

  void CreatePreview();
  Routine ShowCoroutine();
  Routine DelayedListRefresh();

  // Lobby objects.
  Ref<GameObject> lobbyRoot;
  Ref<GameObject> lobbyUiRoot;
  Ref<ArmouryTabs> tabs;
  Ref<ArmouryCategoryRows> categoryRows;
  Ref<UIScrollView> listScrollView;
  Ref<ItemCardGrid> cardGrid;
  Ref<ArmouryCarousel> carousel;  // Shown only with the armour.
  Ref<GameObject> listPanel;      // The list's panel, hidden only with the armour.
  Ref<ChosenItemBar> chosenItemBar;
  Ref<Transform> previewHolder;
  Ref<Transform> previewHintHolder;  // Holds the passing hints beside the figure.
  Ref<GameObject> previewDragArea;
  Ref<GameObject> previewPrefab;
  Ref<UILabel> categoryTitle;
  Ref<UILabel> emptyLabel;
  Ref<ItemInfoView> infoView;
  Ref<NewItemBadges> newItemBadges;

  Ref<CharacterPreview> preview;
  Ref<ArmouryChoice> choice;
  Ref<ArmouryPurchases> purchases;
  Ref<ArmouryBalances> balances;
  Ref<ArmouryEquipping> equipping;
  Ref<ArmouryClosing> closer;

  // Timers, requests and flags.
  bool trainingPending = false;
  int gridRefreshFrames = 0;  // Frames left until the grid's scroll view starts from its top again.
  float shownAtTime = 0;
  float lastInfoRefreshTime = 0;
  bool updatedOnce = false;
  float lastThrottledUpdateTime = std::numeric_limits<float>::lowest();
  bool refreshScrollNextFrame = false;
  bool columnsLaidOut = false;
  BackButtonHandle backHandle;

  Ref<ArmouryHints> hints;

  Ref<ArmouryTour> tour;
  Ref<ArmouryPainting> painting;
  Ref<ArmouryFigure> figure;
  Ref<ArmouryFigureTurning> figureTurning;
  Ref<ArmouryPetPanel> petPanel;
  Ref<ArmouryCameras> cameras;
  Ref<ArmouryLighting> lighting;
  Ref<ArmouryTryOut> tryOut;
};

}  // namespace quenzo
