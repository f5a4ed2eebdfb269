/*
 * Builds the coin and gem lists of the currency shop, binds a button to each pack and keeps the
 * window's countdown, notices and shortfall line current. Opening the window, or the store
 * becoming ready while it is open, runs Refresh, which empties both grids and fills them through
 * BuildList, BindPackButton and SortList. A click travels back from the button through the factory
 * made in BindPackButton to PackClicked. The ready flag governs the lists: without it the grids
 * stay empty and hidden. Layout is done at once and repeated on the next Update.
 */
#include "game/menus/shop/currency_shop_view.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/base/time_span.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/tables/currency_reward_store.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/currency_shop_buttons.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kCountdownCaptionTerm[] = "shop.offerEnds";
constexpr char kNoticeTerm[] = "shop.waiting";
constexpr char kShortCoinsTerm[] = "shop.short.coins";
constexpr char kShortOneCoinTerm[] = "shop.short.coin";
constexpr char kShortGemsTerm[] = "shop.short.gems";
constexpr char kShortOneGemTerm[] = "shop.short.gem";
constexpr char kClockFormat[] = "{0} {1:00}:{2:00}:{3:00}";
constexpr char kDaysFormat[] = "{0} {1} {2} {3:00}:{4:00}:{5:00}";
constexpr char kDayWord[] = "day";
constexpr char kDaysWord[] = "days";
constexpr char kPriceFormat[] = "${0}";
constexpr char kButtonNameFormat[] = "{0:00}";
constexpr float kCountdownPeriod = 0.5f;

// A list that is not shown stays active but clear, so that the widgets built into it while it is away draw once it
// comes back; a clear widget takes no taps.
void ShowList(const Ref<UIScrollView>& scroll, bool shown) {
  // The alpha belongs to the scroll view's parent, so the scroll must have one. If that parent
  // carries no UIWidget, the list's visibility is left unchanged.
  const Ref<UIWidget> well = scroll->transform()->parent()->GetComponent<UIWidget>();
  if (well) well->set_alpha(shown ? 1.f : 0.f);
}

bool ShownOf(const Ref<GameObject>& element) {
  // Looks at the whole hierarchy: an element that was switched on still counts as not shown while
  // a parent, such as the closed window, is inactive.
  return element && element->activeInHierarchy();
}

std::vector<EntryRecord> BuildPacks(const std::string& currencyKey, const std::array<int, 7>& bonuses) {
  std::vector<EntryRecord> packs;
  for (int index = 0; index < ItemIdTable::kPackCount; ++index) {
    // Amount and price are not known here; BindPackButton sets them on its own copy of the record.
    // The bonus array holds 7 entries, so kPackCount must not exceed 7, or at() throws.
    packs.emplace_back(index, 0, 0, currencyKey, bonuses.at(index));
  }
  return packs;
}

std::string CountdownText(const std::string& caption, int64_t secondsLeft) {
  const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(secondsLeft));
  // The day part appears only from one full day on. 90061 seconds read as the caption followed by
  // "1 day 01:01:01", while 3661 seconds read as the caption and "01:01:01".
  if (left.Days() <= 0) {
    return Text::Format(kClockFormat, caption, left.Hours(), left.Minutes(), left.Seconds());
  }
  return Text::Format(kDaysFormat, caption, left.Days(), left.Days() == 1 ? kDayWord : kDaysWord, left.Hours(),
                      left.Minutes(), left.Seconds());
}

}  // namespace

QUENZO_REGISTER(CurrencyShopTabbedView);

void CurrencyShopView::Describe(Schema<CurrencyShopView>& schema) {
  schema.Field("readyObjects", &CurrencyShopView::readyObjects)
      .Field("waitingObjects", &CurrencyShopView::waitingObjects)
      .Field("countdownPulse", &CurrencyShopView::countdownPulse)
      .Required("closeButton", &CurrencyShopView::closeButton)
      .Field("noticeLabel", &CurrencyShopView::noticeLabel)
      .Field("unavailableElement", &CurrencyShopView::unavailableElement)
      .Field("coinsPendingElement", &CurrencyShopView::coinsPendingElement)
      .Field("gemsPendingElement", &CurrencyShopView::gemsPendingElement)
      .Field("testStoreNotice", &CurrencyShopView::testStoreNotice)
      .Field("countdownLabels", &CurrencyShopView::countdownLabels)
      .Field("adOfferButton", &CurrencyShopView::adOfferButton)
      .Field("offerBanner", &CurrencyShopView::offerBanner)
      .Field("offerTitleLabel", &CurrencyShopView::offerTitleLabel)
      .Field("offerValueLabel", &CurrencyShopView::offerValueLabel)
      .Field("purchaseDependentObjects", &CurrencyShopView::purchaseDependentObjects);
}

std::vector<EntryRecord> CurrencyShopView::BuildCoinPacks() {
  return BuildPacks(CoinsCurrency::CoinsKey, coinPackBonuses);
}

std::vector<EntryRecord> CurrencyShopView::BuildGemPacks() {
  return BuildPacks(GemsCurrency::GemsKey, gemPackBonuses);
}

bool CurrencyShopView::get_NoticeShown() const {
  return noticeLabel && noticeLabel->gameObject()->activeInHierarchy();
}
void CurrencyShopView::set_NoticeShown(bool shown) {
  if (noticeLabel) noticeLabel->gameObject()->SetActive(shown);
}
bool CurrencyShopView::get_UnavailableShown() const {
  return ShownOf(unavailableElement);
}
void CurrencyShopView::set_UnavailableShown(bool shown) {
  Show(unavailableElement, shown);
}
bool CurrencyShopView::get_CoinsPendingShown() const {
  return ShownOf(coinsPendingElement);
}
void CurrencyShopView::set_CoinsPendingShown(bool shown) {
  Show(coinsPendingElement, shown);
}
bool CurrencyShopView::get_GemsPendingShown() const {
  return ShownOf(gemsPendingElement);
}
void CurrencyShopView::set_GemsPendingShown(bool shown) {
  Show(gemsPendingElement, shown);
}
void CurrencyShopView::set_TestStoreNoticeShown(bool shown) {
  Show(testStoreNotice, shown);
}

void CurrencyShopView::set_IsReady(bool ready) {
  // The lists are built only while the store is ready; the first opening usually comes before it is, so its arrival
  // builds them.
  const bool arrived = ready && !isReady;
  // Must be set before Refresh below, which reads the flag and would otherwise empty the grids and
  // hide the lists.
  isReady = ready;
  for (const Ref<GameObject>& object : readyObjects)
    CommonUtils::SetActiveIfChanged(object, ready);
  for (const Ref<GameObject>& object : waitingObjects)
    CommonUtils::SetActiveIfChanged(object, !ready);
  // A view that is inactive when the store becomes ready builds nothing now; its OnEnable does it
  // at the next opening.
  if (arrived && gameObject()->activeInHierarchy()) Refresh();
  // Comes after Refresh so that freshly cloned buttons get the state too. It runs on every call,
  // not only when readiness changes.
  for (const Ref<CurrencyShopPackButton>& button : get_PackButtons())
    button->SetAvailable(ready);
}

void CurrencyShopView::Awake() {
  add_Clicked(this, &CurrencyShopView::OnCloseClicked);
  storeListener = FindObjectOfType<StoreListener>();
  if (!storeListener) {
    Log::Error("The shop finds no store listener");
    OnDisable();
    return;
  }
  StartBusyOnWeakDevice();
}

void CurrencyShopView::OnDisable() {
  remove_Clicked(this, &CurrencyShopView::OnCloseClicked);
}

void CurrencyShopView::StartBusyOnWeakDevice() {
  Guard(this, "starting the busy indicator", [] {
    if (DeviceClass::get_IsWeakDevice()) BusyOverlay::StartRoutine();
  });
}

void CurrencyShopView::OnEnable() {
  countdownCaption = Localizer::Get(kCountdownCaptionTerm);
}

void CurrencyShopView::Start() {
  for (const Ref<GameObject>& object : purchaseDependentObjects) {
    CommonUtils::SetActiveIfChanged(object, StoreManager::get_HasPurchased());
  }
}

bool CurrencyShopView::BottomLineTaken() const {
  return ShownOf(coinsPendingElement) || ShownOf(gemsPendingElement) ||
         std::ranges::any_of(countdownLabels, [](const Ref<UILabel>& label) {
           return label && label->gameObject()->activeInHierarchy();
         });
}

void CurrencyShopView::Update() {
  // Unscaled time keeps the countdown moving while the game's time scale is zero. The texts are
  // rebuilt at most twice a second, whereas the ad label is set on each frame.
  if (Time::unscaledTime() - lastCountdownTime >= kCountdownPeriod) RefreshCountdown();
  RefreshAdOfferLabel();
}

void CurrencyShopView::RefreshCountdown() {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  const int64_t secondsLeft = config ? config->GetSecondsLeft() : 0;
  const std::string text = CountdownText(countdownCaption, secondsLeft);
  // The sale's countdown shows only while the sale runs.
  const bool saleRuns = config && config->get_IsFeatureEnabled();
  for (const Ref<UILabel>& label : countdownLabels) {
    if (!label) continue;
    label->set_text(text);
    CommonUtils::SetActiveIfChanged(label->gameObject(), saleRuns);
  }
  // Divided as a double so that parts of an hour count: 5400 seconds are 1.5 hours, not 1.
  const double hoursLeft = static_cast<double>(secondsLeft) / 3600;
  if (countdownPulse && hoursLeft < InterfaceConstants::get_OfferPulseHours() && !countdownPulse->enabled()) {
    countdownPulse->set_enabled(true);
  }
  lastCountdownTime = Time::unscaledTime();
}

Ref<UILabel> CurrencyShopView::get_AdOfferLabel() {
  // The label is searched for until it is found and then kept, so the call on each frame normally
  // costs only a test.
  if (!adOfferLabel && adOfferButton) adOfferLabel = adOfferButton->GetComponentInChildren<UILabel>();
  return adOfferLabel;
}

void CurrencyShopView::RefreshAdOfferLabel() {
  if (const Ref<UILabel> label = get_AdOfferLabel()) label->set_text(AdScheduler::GetOfferText());
}

void CurrencyShopView::BindPackButton(const Ref<CurrencyShopPackButton>& button, EntryRecord pack) {
  const bool isGems = pack.currencyKey == GemsCurrency::GemsKey;
  const std::vector<std::string> ids = isGems ? StoreManager::GemPackProductIds() : StoreManager::CoinPackProductIds();
  // A pack without a product id leaves its clone in the grid but unbound: it has no click, and
  // sorting treats its amount as 0.
  if (pack.index >= std::ssize(ids)) {
    Log::Error("No product for pack {} of {}", pack.index, pack.currencyKey);
    return;
  }
  // The position in the id list is the pack's index, and BuildList relies on the same match in
  // reverse. Reordering the ids in StoreManager would therefore tie packs to other products,
  // amounts and prices.
  const std::string& productId = ids[pack.index];
  pack.amount = isGems ? ItemIdTable::GetGemPackAmount(pack.index) : ItemIdTable::GetCoinPackAmount(pack.index);
  pack.priceCents = (isGems ? ItemIdTable::gemPackCents : ItemIdTable::coinPackCents).at(pack.index);
  std::string priceText = Text::Format(kPriceFormat, pack.PriceText());

  std::optional<StoreProduct> product;
  if (storeListener) {
    // The listener is refreshed before its products are read. A product that it lists replaces the
    // dollar price with the store's own text; otherwise the fallback price stays and product is
    // none, which a standard button accepts and an offer button refuses.
    storeListener->Refresh();
    const auto& products = storeListener->get_Products();
    const auto found = std::ranges::find(products, productId, &StoreProduct::id);
    if (found != products.end()) {
      product = *found;
      priceText = found->priceText;
    } else {
      Log::Warning("The store does not list {}", productId);
    }
  }
  button->SetPriceText(priceText);
  // The inner function holds its own copy of the pack, with the amount and price filled in above,
  // so a click reports exactly what was bound even after the local record is gone.
  const auto factory = [view = Ref<CurrencyShopView>(this)](const EntryRecord& clicked) {
    return std::function<void()>([view, clicked] {
      if (view && !view->PackClicked.IsEmpty()) view->PackClicked.Raise(clicked);
    });
  };
  Guard(this, "binding a pack button", [&] { button->Setup(product, pack, factory); });
}

// The tabbed view.

void CurrencyShopTabbedView::Describe(Schema<CurrencyShopTabbedView>& schema) {
  schema.Extends<CurrencyShopView>()
      .Required("listsRoot", &CurrencyShopTabbedView::listsRoot)
      .Required("coinsTab", &CurrencyShopTabbedView::coinsTab)
      .Required("gemsTab", &CurrencyShopTabbedView::gemsTab)
      .Required("coinScroll", &CurrencyShopTabbedView::coinScroll)
      .Required("gemScroll", &CurrencyShopTabbedView::gemScroll)
      .Required("coinGrid", &CurrencyShopTabbedView::coinGrid)
      .Required("gemGrid", &CurrencyShopTabbedView::gemGrid)
      .Required("coinPackTemplate", &CurrencyShopTabbedView::coinPackTemplate)
      .Required("gemPackTemplate", &CurrencyShopTabbedView::gemPackTemplate)
      .Required("offerTemplate", &CurrencyShopTabbedView::offerTemplate)
      .Field("shortfallLabel", &CurrencyShopTabbedView::shortfallLabel)
      .Method("ShowCoinPacks", &CurrencyShopTabbedView::ShowCoinPacks)
      .Method("ShowGemPacks", &CurrencyShopTabbedView::ShowGemPacks);
}

void CurrencyShopTabbedView::ClearGrid(const Ref<UIGrid>& grid) {
  const Ref<Transform> parent = grid->transform();
  while (parent->childCount() > 0) {
    const Ref<Transform> child = parent->GetChild(0);
    // Detaching lowers childCount at once, which ends the loop and keeps old buttons out of the
    // new list even if destruction comes later. Everything under a grid goes, so the templates
    // must not be children of the grids.
    child->SetParent(nullptr);
    NGUITools::Destroy(child->gameObject());
  }
}

void CurrencyShopTabbedView::Refresh() {
  ClearGrid(coinGrid);
  ClearGrid(gemGrid);
  // The grids are already empty at this point, so a shop that is not ready holds no buttons from
  // an earlier build.
  if (!get_IsReady()) {
    set_ListsShown(false);
    return;
  }
  std::optional<JsonValue> timedEvent;
  Guard(this, "reading the timed offer", [&] {
    if (const std::optional<JsonObject> offer = RemoteSettings::GetActiveTimedOffer()) timedEvent = JsonValue(*offer);
  });
  BuildList(false, timedEvent);
  BuildList(true, timedEvent);
  SortList(false);
  SortList(true);
  // The lists show whenever the store is ready; the server's event flag has no say in whether packs are sold.
  set_ListsShown(true);
}

// Clones one button for each pack of the currency into its grid, then adds an offer button if the
// running offer's product is among that currency's ids. The other currency's list finds no match
// and gets no extra button.
void CurrencyShopTabbedView::BuildList(bool gems, const std::optional<JsonValue>& timedEvent) {
  const std::vector<EntryRecord> packs = gems ? BuildGemPacks() : BuildCoinPacks();
  const Ref<CurrencyShopPackButton>& model = gems ? gemPackTemplate : coinPackTemplate;
  const Ref<Transform> parent = (gems ? gemGrid : coinGrid)->transform();
  const auto place = [&](const Ref<CurrencyShopPackButton>& original, const EntryRecord& pack) {
    const Ref<CurrencyShopPackButton> clone = Instantiate(original, parent);
    clone->transform()->set_localScale(Vector3::one);
    clone->transform()->set_localPosition(Vector3::zero);
    clone->transform()->set_localRotation(Quaternion::identity);
    BindPackButton(clone, pack);
  };
  // A clone copies the template's active state, so the template is switched on while it is being
  // copied and hidden again afterwards.
  model->gameObject()->SetActive(true);
  for (const EntryRecord& pack : packs)
    place(model, pack);
  model->gameObject()->SetActive(false);

  if (timedEvent) {
    const std::optional<CurrencyReward> reward = CurrencyRewardStore::ParseReward(*timedEvent);
    if (!reward || reward->productId.empty()) {
      Log::Error("The timed offer has no product (second list {}): {}", gems, timedEvent->ToString());
    } else {
      const std::vector<std::string> ids =
          gems ? StoreManager::GemPackProductIds() : StoreManager::CoinPackProductIds();
      const auto id = std::ranges::find(ids, reward->productId);
      if (id != ids.end()) {
        // An offer whose product stands third among the ids has index 2 and is bound to the pack
        // with index 2. It joins that pack's ordinary button and does not replace it.
        const int index = static_cast<int>(id - ids.begin());
        const auto pack = std::ranges::find(packs, index, &EntryRecord::index);
        if (pack == packs.end()) {
          Log::Error("No pack {} for the timed offer (second list {}): {}", index, gems, reward->productId);
        } else {
          offerTemplate->gameObject()->SetActive(true);
          place(offerTemplate, *pack);
        }
      }
    }
  }
  offerTemplate->gameObject()->SetActive(false);
  RepositionList(gems);
}

void CurrencyShopTabbedView::SortList(bool gems) {
  const Ref<Transform> grid = (gems ? gemGrid : coinGrid)->transform();
  std::vector<Ref<CurrencyShopPackButton>> buttons;
  for (int i = 0; i < grid->childCount(); ++i) {
    if (const auto button = grid->GetChild(i)->GetComponent<CurrencyShopPackButton>()) buttons.push_back(button);
  }
  std::ranges::stable_sort(buttons, CurrencyShopButtonLess);
  // Sorting leaves the children where they are and writes the order into their names only. Two
  // digits keep text order equal to number order, since "02" sorts before "10" where a bare "2"
  // would not.
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->gameObject()->set_name(Text::Format(kButtonNameFormat, i));
  RepositionList(gems);
}

void CurrencyShopTabbedView::RepositionList(bool gems) {
  (gems ? gemGrid : coinGrid)->Reposition();
  (gems ? gemScroll : coinScroll)->ResetPosition();
  // One flag serves both lists: several calls before the next Update lead to a single further
  // layout pass over both grids.
  resetPending = true;
}

// A purchase that fell short opened the shop: the line says how much of which currency is still lacking, and goes
// once a pack has made it up.
void CurrencyShopTabbedView::RefreshShortfall() {
  if (!shortfallLabel) return;
  const Ref<PurchaseController> store = PurchaseController::get_Instance();
  const std::optional<std::string> missing = store ? store->MissingCurrencyKey() : std::nullopt;
  // With a price of 100 and 80 in storage, 20 are lacking. Having enough, no missing currency or
  // no store gives zero or less, which hides the line.
  const int lacking = missing && store->MissingPrice() > 0 ? store->MissingPrice() - Storage::GetInt(*missing) : 0;
  // It gives way to a purchase's pending line and to the sale's countdown, which stand where it does.
  CommonUtils::SetActiveIfChanged(shortfallLabel->gameObject(), lacking > 0 && !BottomLineTaken());
  // The text is formatted only when the number changes, as this runs on each frame. OnEnable
  // resets shownShortfall to 0, a value that no visible shortfall has, so each opening writes the
  // text anew.
  if (lacking <= 0 || lacking == shownShortfall) return;
  shownShortfall = lacking;
  const bool coins = *missing == CoinsCurrency::CoinsKey;
  const char* term =
      coins ? (lacking == 1 ? kShortOneCoinTerm : kShortCoinsTerm) : (lacking == 1 ? kShortOneGemTerm : kShortGemsTerm);
  shortfallLabel->set_text(Text::Format(Localizer::Get(term), lacking));
}

void CurrencyShopTabbedView::Update() {
  // The base Update comes first because it switches the countdown labels that BottomLineTaken
  // looks at.
  CurrencyShopView::Update();
  RefreshShortfall();
  if (!resetPending) return;
  resetPending = false;
  for (const bool gems : {false, true})
    (gems ? gemGrid : coinGrid)->Reposition();
}

void CurrencyShopTabbedView::set_ListsShown(bool shown) {
  const bool wasShown = listsShown;
  listsShown = shown;
  listsRoot->SetActive(shown);
  // Only the change from hidden to shown applies the selected tab. That covers a tab chosen while
  // the store was not ready, and a rebuild in an open shop keeps the list the player is on.
  if (shown && !wasShown) {
    const bool secondSelected = gemsTab->value();
    ShowList(coinScroll, !secondSelected);
    ShowList(gemScroll, secondSelected);
    RepositionList(secondSelected);
  } else if (!shown) {
    ShowList(coinScroll, false);
    ShowList(gemScroll, false);
  }
}

void CurrencyShopTabbedView::SelectList(const Ref<UIToggle>& tab) {
  if (tab != coinsTab && tab != gemsTab) return Log::Error("The shop has no tab {}", tab->gameObject()->name());
  const bool isSecond = tab == gemsTab;
  // The tabs are a radio group whose chosen tab is on.
  CommonUtils::SetToggleSilently(coinsTab, !isSecond);
  CommonUtils::SetToggleSilently(gemsTab, isSecond);
  ShowList(coinScroll, !isSecond);
  // Both lists stay built, so changing tabs only swaps their alpha and lays out the chosen one
  // again.
  ShowList(gemScroll, isSecond);
  RepositionList(isSecond);
}

// A radio group tells both tabs; only the one that came on is chosen.
void CurrencyShopTabbedView::ShowCoinPacks() {
  if (coinsTab->value()) SelectList(coinsTab);
}

void CurrencyShopTabbedView::ShowGemPacks() {
  if (gemsTab->value()) SelectList(gemsTab);
}

void CurrencyShopTabbedView::OnEnable() {
  Refresh();
  const Ref<PurchaseController> store = PurchaseController::get_Instance();
  const std::string eventCurrency = RemoteSettings::GetOfferCurrencyKey();
  // A payment that fell short opens the shop on the currency it lacked; otherwise the pack being bought, or the
  // running offer's currency, picks the list.
  const std::optional<std::string> missing = store ? store->MissingCurrencyKey() : std::nullopt;
  // A missing currency decides alone. Without one, coins open if the pending purchase or the
  // running offer is for coins; if nothing points to coins, the gem list opens.
  const bool first = missing ? *missing == CoinsCurrency::CoinsKey
                             : (store && store->PendingCurrencyKey() == CoinsCurrency::CoinsKey) ||
                                   (!eventCurrency.empty() && eventCurrency == CoinsCurrency::CoinsKey);
  SelectList(first ? coinsTab : gemsTab);
  shownShortfall = 0;
  RefreshShortfall();
  if (noticeLabel) noticeLabel->set_text(Localizer::Get(kNoticeTerm));
  CurrencyShopView::OnEnable();
}

void CurrencyShopTabbedView::Start() {
  for (const Ref<UIScrollView>& scroll : {coinScroll, gemScroll}) {
    if (const auto panel = scroll->GetComponent<UIPanel>()) panel->Refresh();
  }
  RepositionList(false);
  RepositionList(true);
  CurrencyShopView::Start();
}

std::vector<Ref<CurrencyShopPackButton>> CurrencyShopTabbedView::get_PackButtons() const {
  // Passing true includes inactive buttons, so those in a hidden list also receive their
  // availability from set_IsReady.
  std::vector<Ref<CurrencyShopPackButton>> buttons = gemGrid->GetComponentsInChildren<CurrencyShopPackButton>(true);
  for (const auto& button : coinGrid->GetComponentsInChildren<CurrencyShopPackButton>(true))
    buttons.push_back(button);
  return buttons;
}

void CurrencyShopTabbedView::HideTemplates() {
  for (const Ref<CurrencyShopPackButton>& model : {coinPackTemplate, gemPackTemplate, offerTemplate}) {
    if (model) model->gameObject()->SetActive(false);
  }
}

bool CurrencyShopButtonLess(const Ref<CurrencyShopPackButton>& x, const Ref<CurrencyShopPackButton>& y) {
  // Offers come before ordinary packs, and two offers compare as equal, so the stable sort keeps
  // their order; returning true both ways would break the strict ordering that sorting needs.
  // Ordinary packs of 100 and 500 stand as 100, 500 for a player who has bought nothing and as
  // 500, 100 for one who has.
  if (x->IsOffer() != y->IsOffer()) return x->IsOffer();
  if (x->IsOffer()) return false;
  const int a = x->get_BoundPack() ? x->get_BoundPack()->amount : 0;
  const int b = y->get_BoundPack() ? y->get_BoundPack()->amount : 0;
  return StoreManager::get_HasPurchased() ? a > b : a < b;
}

}  // namespace quenzo
