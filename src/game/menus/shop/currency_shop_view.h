#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/core/components/button_handler.h"
#include "game/items/tables/entry_record.h"

namespace quenzo {

class CurrencyShopPackButton;
class StoreListener;
class UIGrid;
class UILabel;
class UIScrollView;
class UIToggle;
struct StoreProduct;

// The window of the currency shop: the widgets that every shop window has, the status elements that the shop sets
// each frame from the store's state, the offer countdown, and the binding of a pack to its button.
class CurrencyShopView : public ScriptBehaviour {
 public:
  static void Describe(Schema<CurrencyShopView>& schema);

  // The share of each pack that is shown as a bonus.
  static inline std::array<int, 7> coinPackBonuses{0, 0, 5, 10, 15, 20, 25};
  static inline std::array<int, 7> gemPackBonuses{0, 0, 5, 10, 15, 20, 25};

  // Seven new packs of a currency, with no amount or price yet.
  static std::vector<EntryRecord> BuildCoinPacks();
  static std::vector<EntryRecord> BuildGemPacks();

  // A pack's button was pressed.
  Event<EntryRecord> PackClicked;

  // On the close button.
  template <class Owner>
  void add_Clicked(Owner* owner, void (Owner::*method)()) {
    if (closeButton) closeButton->Clicked.Add(owner, method);
  }
  template <class Owner>
  void remove_Clicked(Owner* owner, void (Owner::*method)()) {
    if (closeButton) closeButton->Clicked.Remove(owner, method);
  }

  bool get_NoticeShown() const;
  void set_NoticeShown(bool shown);
  bool get_UnavailableShown() const;
  void set_UnavailableShown(bool shown);
  bool get_CoinsPendingShown() const;
  void set_CoinsPendingShown(bool shown);
  bool get_GemsPendingShown() const;
  void set_GemsPendingShown(bool shown);
  void set_TestStoreNoticeShown(bool shown);

  virtual bool get_ListsShown() const = 0;
  virtual void set_ListsShown(bool shown) = 0;
  virtual bool get_IsReady() const { return isReady; }
  virtual void set_IsReady(bool ready);
  virtual void Refresh() = 0;
  virtual std::vector<Ref<CurrencyShopPackButton>> get_PackButtons() const = 0;
  virtual void BindPackButton(const Ref<CurrencyShopPackButton>& button, EntryRecord pack);

  Ref<GameObject> get_AdOfferButton() const { return adOfferButton; }
  Ref<UILabel> get_AdOfferLabel();
  void RefreshAdOfferLabel();
  Ref<GameObject> get_OfferBanner() const { return offerBanner; }
  Ref<UILabel> get_OfferTitleLabel() const { return offerTitleLabel; }
  Ref<UILabel> get_OfferValueLabel() const { return offerValueLabel; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  virtual void StartBusyOnWeakDevice();
  // Whether a pending purchase or the sale's countdown has the line under the packs.
  bool BottomLineTaken() const;

  Ref<UILabel> noticeLabel;

 private:
  void OnCloseClicked() {}
  void RefreshCountdown();

  std::vector<Ref<GameObject>> readyObjects;
  std::vector<Ref<GameObject>> waitingObjects;
  Ref<Behaviour> countdownPulse;
  Ref<ButtonHandler> closeButton;
  Ref<GameObject> unavailableElement;
  Ref<GameObject> coinsPendingElement;
  Ref<GameObject> gemsPendingElement;
  Ref<GameObject> testStoreNotice;
  std::vector<Ref<UILabel>> countdownLabels;
  Ref<GameObject> adOfferButton;
  Ref<GameObject> offerBanner;
  Ref<UILabel> offerTitleLabel;
  Ref<UILabel> offerValueLabel;
  std::vector<Ref<GameObject>> purchaseDependentObjects;
  Ref<UILabel> adOfferLabel;
  float lastCountdownTime = 0;
  std::string countdownCaption;
  Ref<StoreListener> storeListener;
  bool isReady = false;
};

// The shop window of the game: a list of packs for each currency behind two tabs, sorted, with the server's timed
// offer as an extra button at the front.
class CurrencyShopTabbedView : public CurrencyShopView {
 public:
  static void Describe(Schema<CurrencyShopTabbedView>& schema);

  bool get_ListsShown() const override { return listsShown; }
  void set_ListsShown(bool shown) override;
  void Refresh() override;
  std::vector<Ref<CurrencyShopPackButton>> get_PackButtons() const override;

  // A tab was chosen: `ShowCoinPacks` and `ShowGemPacks` serve the two tabs' buttons.
  void SelectList(const Ref<UIToggle>& tab);
  void ShowCoinPacks();
  void ShowGemPacks();
  void HideTemplates();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void BuildList(bool gems, const std::optional<JsonValue>& timedEvent);
  void SortList(bool gems);
  void RepositionList(bool gems);
  void ClearGrid(const Ref<UIGrid>& grid);
  void RefreshShortfall();

  Ref<GameObject> listsRoot;
  Ref<UIToggle> coinsTab;
  Ref<UIToggle> gemsTab;
  Ref<UIScrollView> coinScroll;
  Ref<UIScrollView> gemScroll;
  Ref<UIGrid> coinGrid;
  Ref<UIGrid> gemGrid;
  Ref<CurrencyShopPackButton> coinPackTemplate;
  Ref<CurrencyShopPackButton> gemPackTemplate;
  Ref<CurrencyShopPackButton> offerTemplate;
  Ref<UILabel> shortfallLabel;
  int shownShortfall = 0;
  bool listsShown = false;
  bool resetPending = false;  // The lists are laid out again once their panels have their size.
};

// Offer buttons first; then by amount, ascending for a player who has never bought anything and descending after.
bool CurrencyShopButtonLess(const Ref<CurrencyShopPackButton>& x, const Ref<CurrencyShopPackButton>& y);

}  // namespace quenzo
