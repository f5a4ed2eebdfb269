/*
 * Runs the currency shop, which is kept across menu visits, and credits coins and gems.
 * SetWindowShown switches the window and sets shownView, the view on screen, which is null while
 * the shop is hidden; the refreshes work on that view. Each frame Update checks for a changed
 * timed offer and, while the window is open, refreshes the ad button and the store state. A back
 * press does not close the shop: it sets closeRequested, and Update then raises WindowClicked for
 * its listeners to act on.
 */
#include "game/menus/shop/currency_shop.h"

#include <algorithm>
#include <limits>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/tables/currency_reward_store.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/currency_shop_buttons.h"
#include "game/menus/shop/currency_shop_view.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/offers/offer_details.h"
#include "game/online/offers/regional_offer.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "CurrencyShop";
constexpr char kOfferTitleName[] = "title";
constexpr char kOfferValueName[] = "value";
constexpr char kOfferValueTerm[] = "shop.offerValue";
constexpr float kNoticeDelay = 3;           // Seconds after the first show before the waiting notice appears.
constexpr float kResumeCheckDelay = 10;     // Seconds after a resume before timed events are checked blind.
constexpr float kWindowsClickInterval = 1;  // Seconds between two accepted pack clicks on that platform.

// The offer's start value serves as its id, so an offer with another start counts as a new event.
// No active offer gives an empty result.
std::optional<std::string> ActiveTimedEventId() {
  const std::optional<JsonObject> offer = RemoteSettings::GetActiveTimedOffer();
  if (!offer) return std::nullopt;
  return JsonValue(*offer)[RemoteSettings::kOfferStartKey].ToText();
}

Ref<UILabel> FindLabelNamed(const std::vector<Ref<UILabel>>& labels, std::string_view name) {
  for (const Ref<UILabel>& label : labels) {
    if (Text::EqualsIgnoreCase(label->gameObject()->name(), name)) return label;
  }
  return nullptr;
}

}  // namespace

QUENZO_REGISTER(CurrencyShop);

void CurrencyShop::Describe(Schema<CurrencyShop>& schema) {
  schema.Required("shopView", &CurrencyShop::shopView)
      .Required("windowRoot", &CurrencyShop::windowRoot)
      .Field("offerDetails", &CurrencyShop::offerDetails)
      .Method("OnAdOfferClicked", &CurrencyShop::OnAdOfferClicked);
}

void CurrencyShop::SetWindowShown(bool show) {
  SetWindowShownCore(show);
}

bool CurrencyShop::IsWindowOpen() const {
  return shownView && shownView->gameObject()->activeInHierarchy();
}

void CurrencyShop::Awake() {
  // The shop stays from the first menu visit on; the copy that a later visit brings goes at once.
  if (shopInstance && shopInstance != this) {
    // The mark makes Start and OnDestroy return early, so the copy neither takes over shopInstance
    // nor removes subscriptions it never made.
    duplicate = true;
    Destroy(gameObject());
    return;
  }
  RemoteSettings::OffersChanged.Add(this, &CurrencyShop::OnTimedEventsChanged);
  CurrencyRewardStore::RewardGranted.Add(this, &CurrencyShop::RefreshViewIfOpen);
  EnsureCurrencyKeys();
}

void CurrencyShop::Start() {
  if (duplicate) return;
  shopInstance = this;
  RemoteConfig::SaleUpdated.Add(this, &CurrencyShop::RefreshViewIfOpen);
  RemoteConfig::RegionalOfferUpdated.Add(this, &CurrencyShop::RefreshViewIfOpen);
  if (shopView) {
    shopView->PackClicked.Add(this, &CurrencyShop::OnPackClicked);
    shopView->add_Clicked(this, &CurrencyShop::OnCloseButton);
    CommonUtils::SetActiveIfChanged(shopView->get_AdOfferButton(), false);
  }
}

// Undoes the subscriptions of both Awake and Start; one added there needs its Remove here.
void CurrencyShop::OnDestroy() {
  if (duplicate) return;
  RemoteConfig::SaleUpdated.Remove(this, &CurrencyShop::RefreshViewIfOpen);
  RemoteConfig::RegionalOfferUpdated.Remove(this, &CurrencyShop::RefreshViewIfOpen);
  if (shopView) {
    shopView->PackClicked.Remove(this, &CurrencyShop::OnPackClicked);
    shopView->remove_Clicked(this, &CurrencyShop::OnCloseButton);
  }
  RemoteSettings::OffersChanged.Remove(this, &CurrencyShop::OnTimedEventsChanged);
  CurrencyRewardStore::RewardGranted.Remove(this, &CurrencyShop::RefreshViewIfOpen);
  if (shopInstance == this) shopInstance = nullptr;
}

void CurrencyShop::OnApplicationPause(bool paused) {
  // Starts the ten seconds that Update waits after a resume when it has no server time.
  if (!paused) resumeTime = Time::unscaledTime();
}

// Hiding gives up the back button first, while showing takes it only at the end, in finish. The
// view, the window root and the busy overlay are switched in between.
void CurrencyShop::SetWindowShownCore(bool show) {
  if (!show) backHandle.Dispose();
  isSwitching = true;
  // The number pairs the two log lines of one call, which helps when calls nest.
  const int call = switchCount++;
  Log::Info("Shop window call {}: shown {}", call, show);

  // Runs on the normal path and on the throwing one, so isSwitching does not stay set after a
  // failure; LateUpdate leaves the level bar alone while it is set.
  const auto finish = [&] {
    if (show) {
      // Showing twice without hiding in between reaches this with a live handle, which has to go
      // before the next registration.
      backHandle.Dispose();
      backHandle = BackButtonStack::get_Instance()->Register(this, &CurrencyShop::OnBackPressed, kBackContext);
    }
    if (DeviceClass::get_IsWeakDevice()) BusyOverlay::StartRoutine();
    isSwitching = false;
    Log::Info("Shop window call {} done: shown {}", call, show);
  };
  try {
    // The time is taken on the first show only, and the delay of the waiting notice counts from
    // it.
    if (show && !hasBeenShown) {
      hasBeenShown = true;
      firstShowTime = Time::unscaledTime();
    }
    // If another view has been put into shopView since the last show, the old one is hidden here,
    // as nothing below would touch it again.
    if (shownView && Ref<CurrencyShopView>(shopView) != shownView) {
      shownView->gameObject()->SetActive(false);
      shownView = nullptr;
    }
    if (shopView) {
      shopView->gameObject()->SetActive(show);
      // Set before RefreshOfferBanner runs, which does nothing without a shownView.
      shownView = show ? Ref<CurrencyShopView>(shopView) : nullptr;
    }
    windowRoot->SetActive(show);
    // Update no longer refreshes the store state once the window is closed, so an overlay left on
    // here would stay.
    if (!show) BusyOverlay::Show(false);
    if (show) {
      if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) store->RequestProducts(false);
      RefreshOfferBanner();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void CurrencyShop::RefreshOfferBanner() {
  if (!shownView || !shownView->get_OfferBanner()) return;
  Guard(this, "refreshing the shop's offer banner", [&] {
    const Ref<GameObject> banner = shownView->get_OfferBanner();
    const Ref<RemoteConfig> config = RemoteConfig::Instance;
    const bool offerActive = config && config->IsOfferActiveNow();
    banner->SetActive(offerActive);
    const std::vector<Ref<UILabel>> labels = banner->GetComponentsInChildren<UILabel>();
    // The conditional makes a temporary optional, and the const reference keeps it alive to the
    // end of the lambda. Without a config it is empty.
    const auto& offer = config ? config->get_RegionalOffer() : std::nullopt;

    Ref<UILabel> title = shownView->get_OfferTitleLabel();
    // A label set on the view wins; the search by name serves views that have none. The value
    // label below is found the same way.
    if (!title) title = FindLabelNamed(labels, kOfferTitleName);
    if (title) title->set_text(offer ? offer->get_Text() : "");

    Ref<UILabel> value = shownView->get_OfferValueLabel();
    if (!value) value = FindLabelNamed(labels, kOfferValueName);
    const std::vector<Ref<UILabel>> valueLabels =
        value ? value->gameObject()->GetComponentsInChildren<UILabel>() : std::vector<Ref<UILabel>>();
    const float number = offer ? offer->get_Amount() : 0;
    const std::string format = Localizer::Get(kOfferValueTerm);
    for (const Ref<UILabel>& label : valueLabels) {
      // A format equal to the term itself counts as a missing text and gives an empty label, so
      // the raw key is not shown.
      label->set_text(Text::EqualsIgnoreCase(format, kOfferValueTerm) ? "" : Text::Format(format, number));
    }
  });
}

void CurrencyShop::CheckTimedEvent() {
  Guard(this, "checking the timed offer", [&] {
    const std::optional<std::string> id = ActiveTimedEventId();
    // Two empty ids are equal, so nothing is refreshed while there is no offer. An offer that
    // starts, ends or gives way to another makes them differ.
    if (id == lastTimedEventId) return;
    RefreshViewIfOpen();
    // Stored after the refresh, so that a refresh that throws is tried again at the next check.
    lastTimedEventId = id;
  });
}

void CurrencyShop::Update() {
  // A server time of -1 means there is none yet. After a resume at 100 seconds the check then
  // waits until past 110; with a server time it runs at once.
  if (ServerClock::get_ServerTimeSeconds() != -1 || Time::unscaledTime() - resumeTime > kResumeCheckDelay) {
    CheckTimedEvent();
  }
  if (!IsWindowOpen()) {
    // A request left over from a closed window must not act on the next show.
    closeRequested = false;
    return;
  }
  RefreshAdOfferButton();
  RefreshStoreState(shownView);
  // Without a listener the request stays set and waits, as long as the window is open.
  if (!WindowClicked.IsEmpty() && closeRequested) {
    RaiseWindowClicked();
    closeRequested = false;
  }
}

void CurrencyShop::RefreshAdOfferButton() {
  // Currency for watching an ad is offered only in the main menu, while the ad scheduler has a video left today.
  // A clock found behind the ad log leaves the button as it stands for the shop's life: a day counted from a clock
  // that was set back would hand out a fresh day of videos.
  const bool inMenu = SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu;
  std::string reason;
  if (!inMenu) {
    reason = "not in the menu";
    CommonUtils::SetActiveIfChanged(shownView->get_AdOfferButton(), false);
  } else if (AdScheduler::get_Instance() && clockBehindAdLog.get_Value()) {
    reason = "the clock is behind the ad log";
  } else {
    // An empty reason means that the offer may be shown, so the button's state follows directly
    // from it.
    reason = AdScheduler::GetOfferBlockReason();
    CommonUtils::SetActiveIfChanged(shownView->get_AdOfferButton(), reason.empty());
    if (reason.empty()) shownView->RefreshAdOfferLabel();
  }
  // This runs every frame, so a reason is logged only when it differs from the last frame's. One
  // that goes away and comes back is logged again.
  if (!reason.empty() && reason != lastAdOfferReason) Log::Info("No ad offer in the shop: {}", reason);
  lastAdOfferReason = reason;
}

void CurrencyShop::HideAdOffer() {
  if (shownView) CommonUtils::SetActiveIfChanged(shownView->get_AdOfferButton(), false);
}

// An unavailable store turns off everything but its own notice and returns. With no store object
// the view stays as it is. Otherwise the pending marks are set first, and a store that is not
// ready takes them back.
void CurrencyShop::RefreshStoreState(const Ref<CurrencyShopView>& view) {
  if (!view || !view->gameObject()->activeInHierarchy()) return;
  const Ref<PurchaseController> store = PurchaseController::get_Instance();
  if (store && store->IsUnavailable()) {
    view->set_NoticeShown(false);
    view->set_UnavailableShown(true);
    view->set_CoinsPendingShown(false);
    view->set_GemsPendingShown(false);
    view->set_IsReady(false);
    view->set_TestStoreNoticeShown(false);
    return;
  }
  if (!store) return;
  const std::optional<std::string>& pending = store->PendingCurrencyKey();
  // An empty optional equals no key, so with no purchase pending both marks are off.
  view->set_CoinsPendingShown(pending == CoinsCurrency::CoinsKey);
  view->set_GemsPendingShown(pending == GemsCurrency::GemsKey);
  BusyOverlay::Show(StoreManager::IsBusy());
  if (PurchaseController::IsNotReady()) {
    // Counted from the shop's very first show, so on a later show the notice can appear at once.
    if (Time::unscaledTime() - firstShowTime > kNoticeDelay) view->set_NoticeShown(true);
    view->set_CoinsPendingShown(false);
    view->set_GemsPendingShown(false);
    view->set_IsReady(false);
  } else {
    view->set_NoticeShown(false);
    view->set_IsReady(true);
  }
  view->set_TestStoreNoticeShown(store->ChargesNothing());
}

void CurrencyShop::OnPackClicked(const EntryRecord& pack) {
  const float now = Time::unscaledTime();
  // An ignored click does not move lastPackClickTime, so quick tapping does not prolong the wait.
  // Of clicks at 10.0, 10.6 and 11.1 seconds the second is ignored and the third is accepted.
  if (PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore && now - lastPackClickTime < kWindowsClickInterval) {
    Log::Info("Pack click ignored: {}", pack.ToString());
    return;
  }
  lastPackClickTime = now;
  Log::Info("Pack clicked: {}", pack.ToString());
  if (StoreManager::IsBusy()) Log::Info("The store is still busy");
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) {
    store->Buy(pack.index, pack.currencyKey);
  } else {
    Log::Error("No store to buy {} from", pack.ToString());
  }
}

void CurrencyShop::OnBackPressed() {
  closeRequested = true;
}

void CurrencyShop::RaiseWindowClicked() {
  WindowClicked.Raise();
}

void CurrencyShop::OnAdOfferClicked() {
  AdScheduler::OfferClicked();
}

bool CurrencyShop::IsClockBehindAdLog() {
  const bool behind = AdScheduler::IsTodayBeforeLog();
  if (behind && BuildEdition::get_IsTestBuild()) Log::Warning("The clock is behind the ad log");
  return behind;
}

// Runs after the Update calls of the frame, so a level bar that another window switched on there
// is hidden again before it is drawn.
void CurrencyShop::LateUpdate() {
  if (IsWindowOpen() && !isSwitching && PlayerExperience::Instance)
    PlayerExperience::Instance->SetLevelBarVisible(false);
}

void CurrencyShop::RefreshView() {
  if (!shownView) return;
  Guard(this, "refreshing the shop", [&] { shownView->Refresh(); });
}

void CurrencyShop::OnTimedEventsChanged() {
  // The id is stored first, so the next CheckTimedEvent finds no difference and does not refresh a
  // second time.
  lastTimedEventId = ActiveTimedEventId();
  RefreshView();
}

// Unlike RefreshView, this also needs the view to be active in the scene.
void CurrencyShop::RefreshViewIfOpen() {
  if (IsWindowOpen() && shownView) shownView->Refresh();
}

}  // namespace quenzo

namespace quenzo {

namespace {

// The two indices tell the listeners of StoredJsonLists::Changed which currency changed.
constexpr int kCoinIndex = 0;
constexpr int kGemIndex = 1;
constexpr int kGranted = 2;

void Credit(const std::string& key, int currencyIndex, int amount, bool raiseChanged, CurrencyGrantSource source) {
  // Added in 64 bits, since an int sum could overflow, then clamped: 2147483600 + 100 is stored as
  // 2147483647, and 50 - 80 as 0. The analytics call gets the amount as passed, not the clamped
  // difference.
  const int64_t balance = int64_t{Storage::GetInt(key)} + amount;
  Storage::SetInt(key, static_cast<int>(std::clamp<int64_t>(balance, 0, std::numeric_limits<int>::max())));
  AnalyticsFacade::LogCurrencyEarned(amount, key, static_cast<int>(source));
  if (raiseChanged) StoredJsonLists::Changed.Raise(currencyIndex, kGranted);
}

}  // namespace

void CurrencyShop::EnsureCurrencyKeys() {
  const int platform = PlatformInfo::get_Platform();
  const bool isIos = platform == PlatformInfo::kIos;
  // Only a missing key is set to 0, so an existing balance is kept.
  if (!Storage::HasKey(CoinsCurrency::CoinsKey)) {
    Storage::SetInt(CoinsCurrency::CoinsKey, 0);
    if (!isIos) PlayerPrefs::Save();
  }
  if (!Storage::HasKey(GemsCurrency::GemsKey)) {
    // The gems key is created on iOS and Android only; the save below runs on every platform but
    // iOS.
    if (isIos || platform == PlatformInfo::kAndroid) Storage::SetInt(GemsCurrency::GemsKey, 0);
    if (!isIos) PlayerPrefs::Save();
  }
}

void CurrencyShop::AddCoins(int amount, bool raiseChanged, CurrencyGrantSource source) {
  Credit(CoinsCurrency::CoinsKey, kCoinIndex, amount, raiseChanged, source);
}

void CurrencyShop::AddGems(int amount, bool raiseChanged, CurrencyGrantSource source) {
  Credit(GemsCurrency::GemsKey, kGemIndex, amount, raiseChanged, source);
}

// Changes no balance: it raises the event that Credit skips when raiseChanged is false, and waits
// for staticsReady before doing so.
Routine CurrencyShop::TellCoinsGranted() {
  co_await WaitUntil([] { return staticsReady; });
  StoredJsonLists::Changed.Raise(kCoinIndex, kGranted);
}

Routine CurrencyShop::TellGemsGranted() {
  co_await WaitUntil([] { return staticsReady; });
  StoredJsonLists::Changed.Raise(kGemIndex, kGranted);
}

}  // namespace quenzo
