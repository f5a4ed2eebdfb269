/*
 * Decides once a second which popups are due and shows them one at a time. A kind passes from its
 * condition through Raise into offered, which remembers it, and pending, from which
 * ShowFirstPending takes one that the scene allows. ShowIndex then makes its panel current, or
 * puts it in waiting if another is up. The button handlers record the player's answer and call
 * HideCurrentAndShowNext, which brings up the next waiting panel. After one popup from pending,
 * shownLatch holds back all kinds but Picture until ForgetOffered clears it.
 */
#include "game/menus/popups/popup_queue.h"

#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/premium_rules.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/definitions/store_page_prompt.h"
#include "game/core/definitions/visit_dates.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/game_util.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_showcase.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/picture_panel.h"
#include "game/menus/popups/promo_entry.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/online/services/online_services.h"
#include "game/online/web/www_request.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/daily_reward_ladder.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/startup/app_store_info.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/pref_values.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kQuietStartSeconds = 3;
constexpr float kScanIntervalSeconds = 1;
constexpr int kResumeFrames = 3;

}  // namespace

QUENZO_REGISTER(PopupQueue);

void PopupQueue::Describe(Schema<PopupQueue>& schema) {
  schema.Field("popups", &PopupQueue::popups)
      .Field("promoDownloader", &PopupQueue::promoDownloader)
      .Method("OnClose", &PopupQueue::OnClose)
      .Method("OnPictureClose", &PopupQueue::OnPictureClose)
      .Method("OpenPictureLink", &PopupQueue::OpenPictureLink)
      .Method("OnPromoClose", &PopupQueue::OnPromoClose)
      .Method("OnPromoOpenLink", &PopupQueue::OnPromoOpenLink)
      .Method("OnStorePromptLater", &PopupQueue::OnStorePromptLater)
      .Method("OnStorePromptOpen", &PopupQueue::OnStorePromptOpen)
      .Method("OnShopPromptLater", &PopupQueue::OnShopPromptLater)
      .Method("OnShopPromptOpen", &PopupQueue::OnShopPromptOpen)
      .Method("OnBonusClaim", &PopupQueue::OnBonusClaim)
      .Method("OnHideMenuElement", &PopupQueue::OnHideMenuElement);
}

void PopupQueue::Start() {
  // The first scan comes no sooner than three seconds after the scene starts.
  startTime = Time::realtimeSinceStartup() + kQuietStartSeconds;
  inSingleShowScene = SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kConnect;
  // A window that another scene held the popups back for went with that scene.
  popupShown = false;
  Rearm();
}

void PopupQueue::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(&PopupQueue::RearmAfterResume);
}

// Lets three frames pass after the return to the game before the daily window is worked out again.
Routine PopupQueue::RearmAfterResume() {
  for (int frame = 0; frame < kResumeFrames; ++frame) {
    co_await NextFrame();
  }
  Rearm();
}

void PopupQueue::Rearm() {
  RemoteConfig::IsReminderDue();
  // The answer is kept until the next Start or resume. A match count or date that changes in
  // between does not open the daily popups by itself.
  dailyBlocked = !IsDailyWindowOpen();
}

void PopupQueue::Update() {
  const float now = Time::realtimeSinceStartup();
  if (IsSpent() || now < startTime || now - lastCheckTime < kScanIntervalSeconds) return;
  lastCheckTime = now;
  // Kinds are collected even while something covers the screen. They stay in pending, and a later
  // scan shows them once the screen is free.
  CollectPending();
  if (!pending.empty() && !popupShown && !BusyOverlay::get_IsShown() && !IsScreenTaken()) ShowFirstPending();
}

void PopupQueue::ShowFirstPending() {
  // A picture ignores the latch, but it still has to pass the scene's gates.
  const auto first = std::ranges::find_if(
      pending, [&](PopupKind kind) { return (kind == PopupKind::Picture || !shownLatch) && PassesSceneGates(kind); });
  if (first == pending.end()) return;
  // The kind leaves pending but stays in offered, so later scans do not raise it again until
  // ForgetOffered. A picture that has gone since it was raised is dropped here without a popup.
  const PopupKind kind = pending.extract(first).value();
  if (kind == PopupKind::Promo) {
    ShowPromo();
  } else if (kind != PopupKind::Picture || PicturePanel::HasPicture()) {
    ShowIndex(kind);
  }
  shownLatch = true;
}

bool PopupQueue::PassesSceneGates(PopupKind kind) const {
  const bool inMainMenu = SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu;
  // The comparison relies on the enum's order: MenuFirst and MenuSecond are its two lowest values,
  // and both belong to the main menu.
  if (kind <= PopupKind::MenuSecond && !inMainMenu) return false;
  if (kind == PopupKind::Multiplier && inMainMenu &&
      !PremiumRules::Get().IsMultiplierPopupDue(Storage::GetInt(ProgressKeys::get_MenuHintRunsKey()))) {
    return false;
  }
  // On the connect screen a pending tutorial goes ahead of everything. With Picture and Tutorial
  // both pending, Picture is refused and Tutorial passes; once Tutorial has been taken out of
  // pending, Picture passes too.
  return !inSingleShowScene || kind == PopupKind::Tutorial || !pending.contains(PopupKind::Tutorial);
}

void PopupQueue::ShowPromo() {
  if (!promoDownloader || !promoDownloader->get_Texture()) return;
  // ShowIndex also returns a panel that it only put in waiting, so the badge and picture are set
  // on it before its turn comes.
  const Ref<PopupPanel> popup = ShowIndex(PopupKind::Promo);
  const std::optional<ContentEntry> entry = CurrentPromoEntry();
  if (!popup || !entry) return;
  popup->SetBadgeActive(entry->get_PopupOption());
  popup->SetPicture(promoDownloader->get_Texture());
}

Ref<PopupPanel> PopupQueue::ShowIndex(PopupKind kind) {
  // Looking the kind up with contains first keeps operator[] from adding an empty entry for a kind
  // that was never registered.
  const Ref<PopupPanel> popup = popups.contains(kind) ? popups[kind] : nullptr;
  // A panel whose object is already active is not shown twice; the caller gets null.
  if (IsSpent() || !popup || popup->gameObject()->activeSelf()) return nullptr;
  // The panel carries its kind because OnClose reads it back to know which flag to clear.
  popup->set_Kind(kind);
  if (current) {
    // A panel waits in the queue once at most, however often it is asked for.
    if (std::ranges::count(waiting, popup) == 0) waiting.push_back(popup);
    return popup;
  }
  current = popup;
  if (inSingleShowScene) ++shownCount;
  popup->Show();
  return popup;
}

void PopupQueue::Show(PopupKind kind) {
  if (IsCurrent(kind)) return;
  // If another panel was waiting, it becomes current here, and ShowIndex then puts the requested
  // one at the back of the queue. With nothing waiting, the requested one appears at once.
  if (current) HideCurrentAndShowNext();
  ShowIndex(kind);
}

void PopupQueue::HideCurrent() {
  // current is emptied before Hide runs, so code called from Hide no longer finds this popup as
  // the current one.
  if (const Ref<PopupPanel> popup = std::exchange(current, nullptr)) popup->Hide();
}

void PopupQueue::HideCurrentAndShowNext() {
  // A purchase made later in another offer must not be reported as one made from the menu.
  ItemOfferPopup::OpenedFromMenu = false;
  HideCurrent();
  if (IsSpent() || waiting.empty()) return;
  // The next panel is made current before it is shown, so a call back into the queue from its Show
  // finds it there.
  current = waiting.front();
  waiting.pop_front();
  current->Show();
}

void PopupQueue::CloseCurrent() {
  // Close does nothing in the base class, so a panel that does not override it stays open.
  if (current) current->Close();
}

// The panel must not be null. It takes the queue's layer together with its children, and a second
// panel for the same kind replaces the first.
void PopupQueue::Register(Ref<PopupPanel> popup, PopupKind kind) {
  popup->gameObject()->SetLayerRecursively(gameObject()->layer());
  popups[kind] = std::move(popup);
}

// Lets the kind be raised again and lifts the latch, so the next scan may show another pending
// popup. The promo, store and shop handlers below do not call this, so their kinds stay in offered
// after they close.
void PopupQueue::ForgetOffered(PopupKind kind) {
  offered.erase(kind);
  shownLatch = false;
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kRewardSoundPath[] = "sounds/coin";

// Saves at once, so the lowered count is written out without waiting for a later save.
void CountShowing(const std::string& key, int atFirst) {
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, atFirst) - 1);
  PlayerPrefs::Save();
}

void StampStorePrompt() {
  PlayerPrefs::SetString(PreferenceKeys::get_StorePromptShownAtKey(), DateTime::Now().ToString("s"));
  PlayerPrefs::Save();
}

}  // namespace

void PopupQueue::OnClose() {
  const std::optional<PopupKind> kind = current ? std::optional(current->get_Kind()) : std::nullopt;
  // CollectPending raises these four kinds for as long as their flags are set. Without the reset,
  // ForgetOffered would let the same popup return on the next scan.
  if (kind == PopupKind::Tutorial) PlayerPrefs::SetInt(tutorialDueKey, 0);
  if (kind == PopupKind::TopLeague) TopLeaguePopupDue::Set(false);
  if (kind == PopupKind::LeagueResult) LeagueResultPopupDue::Set(false);
  if (kind == PopupKind::LeagueReward) LeagueRewardPopupDue::Set(false);
  if (kind) ForgetOffered(*kind);
  HideCurrentAndShowNext();
}

void PopupQueue::OnPictureClose() {
  HideCurrentAndShowNext();
  pending.erase(PopupKind::Picture);
  // Also lifts the latch, so other pending kinds may follow the picture.
  ForgetOffered(PopupKind::Picture);
}

void PopupQueue::OpenPictureLink() {
  Application::OpenURL(PicturePanel::LinkUrl);
}

void PopupQueue::OnPromoClose() {
  if (promoDownloader) promoDownloader->Release();
  // The entry is looked up again because there may be none by now; the popup is hidden in any
  // case.
  if (const std::optional<ContentEntry> promo = CurrentPromoEntry(); promo && !promo->get_Unlimited()) {
    CountShowing(PreferenceKeys::get_PromoShowingsLeftKey(), kPromoShowings);
    PlayerPrefs::SetString(PreferenceKeys::get_PromoShownAtKey(), std::to_string(GameUtil::NowUnixSeconds()));
    PlayerPrefs::Save();
  }
  HideCurrentAndShowNext();
}

void PopupQueue::OnPromoOpenLink() {
  // The link is opened before OnPromoClose releases the download and hides the popup.
  if (const std::optional<ContentEntry> promo = CurrentPromoEntry()) Application::OpenURL(promo->get_LinkUrl());
  OnPromoClose();
}

void PopupQueue::OnStorePromptLater() {
  CountShowing(PreferenceKeys::get_StorePromptShowingsLeftKey(), kStorePromptShowings);
  StampStorePrompt();
  HideCurrentAndShowNext();
}

void PopupQueue::OnStorePromptOpen() {
  // Sets the count to zero whatever was left, because the player has answered the prompt.
  PlayerPrefs::SetInt(PreferenceKeys::get_StorePromptShowingsLeftKey(), 0);
  StampStorePrompt();
  Application::OpenURL(AppStoreInfo::GetStoreTag());
  HideCurrentAndShowNext();
}

void PopupQueue::OnShopPromptLater() {
  CountShowing(PreferenceKeys::get_ShopPromptShowingsLeftKey(), kShopPromptShowings);
  HideCurrentAndShowNext();
}

// The main menu opens the shop its own way; elsewhere the shop's window is shown directly.
void PopupQueue::OnShopPromptOpen() {
  OnShopPromptLater();
  // With a main menu present, the return keeps the shop from being opened a second time by the
  // line below.
  if (const Ref<MainMenuController> menu = MainMenuController::instance) return menu->shopWindow->OpenCurrencyShop();
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(true);
}

void PopupQueue::OnHideMenuElement() {
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (menu && menu->promotions->get_OfferButton()) menu->promotions->get_OfferButton()->SetActive(false);
  HideCurrentAndShowNext();
}

void PopupQueue::OnBonusClaim() {
  OnlineServices::dailyGiftDue = false;
  // The currency keys are put in place before the coins are added to them.
  CurrencyShop::EnsureCurrencyKeys();
  CurrencyShop::AddCoins(PriceRules::Get().dailyGiftCoins);
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(Resources::Load<AudioClip>(kRewardSoundPath));
  HideCurrentAndShowNext();
}

}  // namespace quenzo

namespace quenzo {
namespace {

// The comparison is strict, so the fourth match opens the window, not the third.
constexpr int kMatchesThatOpenTheWindow = 3;

// A key that was never stored counts as atFirst, which matches how CountShowing starts its count.
bool HasShowingsLeft(const std::string& key, int atFirst) {
  return PlayerPrefs::GetInt(key, atFirst) > 0;
}

bool IsGiftWindowShown() {
  const Ref<LobbyGift> gift = LobbyGift::Instance;
  return gift && gift->IsWindowShown();
}

// A video loads, plays or has just ended. A wait for the next video, or a day without more, keeps nothing on the
// screen, so it holds no popup back.
bool IsVideoOnScreen() {
  const Ref<AdScheduler> scheduler = AdScheduler::get_Instance();
  return scheduler && (scheduler->IsState<VideoLoadingState>() || scheduler->IsState<VideoShowingState>() ||
                       scheduler->IsState<VideoCompletedState>() || scheduler->IsState<VideoFailedState>());
}

// On the connect screen, after a match.
bool IsJustBackFromAMatch() {
  return ConnectScreenController::instance && MatchModeState::matchPlayed;
}

}  // namespace

bool PopupQueue::IsDailyWindowOpen() {
  const std::optional<DateTime> previous = DateTime::TryParse(VisitDates::PreviousVisitDate);
  // A missing or unreadable date counts as open. The day is 24 elapsed hours, not a change of
  // date: 20 hours after the previous visit the window is closed with 3 matches played and open
  // with 4.
  return !previous || (DateTime::Now() - *previous).TotalDays() >= 1 ||
         PlayerOptions::get_MatchesPlayed() > kMatchesThatOpenTheWindow;
}

// Another window, or a video, has the player's attention. The armoury covers the whole screen: a popup opened under
// it would take its taps unseen, so popups wait until it closes.
bool PopupQueue::IsScreenTaken() {
  if (MenuShowcase::HasShowcaseModel() || IsVideoOnScreen() || ArmouryVisibility::IsLobbyShown()) return true;
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (menu && (menu->IsOverlayWindowShown() || (menu->mainPage && menu->mainPage->activeSelf()))) {
    return true;
  }
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  return (shop && shop->IsWindowOpen()) || MenuGuards::IsStoredCountBelowThree() ||
         (levels && levels->get_IsLevelUpWindowShown());
}

void PopupQueue::Raise(PopupKind kind) {
  // insert reports true only for a kind not yet in offered, so a condition that holds scan after
  // scan adds its kind to pending once.
  if (offered.insert(kind).second) pending.insert(kind);
}

void PopupQueue::CollectPending() {
  // The gift window holds back the kinds tested with isFree, but not the daily popups at the end.
  const bool isFree = !IsGiftWindowShown();
  if (isFree && PicturePanel::HasPicture()) Raise(PopupKind::Picture);
  // The online services set the ladder's flag once a new day's reward is due.
  if (isFree && TrainingState::get_IsTrainingFinished() && DailyRewardLadder::IsRewardAvailable()) {
    Raise(PopupKind::DailyLadder);
  }

  TryStartPromoDownload();
  const std::optional<ContentEntry> promo = CurrentPromoEntry();
  // With no promo entry, or with the download in progress, the scan stops here. Only Picture and
  // DailyLadder can have been raised by then.
  if (IsPromoBusy() || !promo) return;

  if (isFree) {
    const bool promoReady = promoDownloader && promoDownloader->get_RequestType() == WwwRequest::State::Ready;
    if (promo->get_Enabled() && promoReady && !inSingleShowScene) Raise(PopupKind::Promo);
    if (PlayerPrefs::GetInt(tutorialDueKey) != 0) Raise(PopupKind::Tutorial);
    if (TopLeaguePopupDue::IsReady()) Raise(PopupKind::TopLeague);
    if (LeagueResultPopupDue::IsReady()) Raise(PopupKind::LeagueResult);
    if (LeagueRewardPopupDue::IsReady()) Raise(PopupKind::LeagueReward);
  }
  if (!dailyBlocked) CollectDailyPopups();
}

void PopupQueue::CollectDailyPopups() {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (config && TrainingState::get_IsTrainingFinished()) {
    // The default of 1 allows one reminder when no count has been stored.
    if (!IsFirstScene && config->get_IsMultiplierActive() && HasShowingsLeft(RemoteConfig::kReminderCounterKey, 1)) {
      Raise(PopupKind::Multiplier);
    }
    // Not while the player is asked, or still owes an answer, about rating the game.
    const bool ratingAsked = RatingPromptState::get_IsPending() || RatingDialog::isShowing;
    if (config->get_IsFeatureEnabled() && IsJustBackFromAMatch() && !ratingAsked &&
        HasShowingsLeft(PreferenceKeys::get_ShopPromptShowingsLeftKey(), kShopPromptShowings)) {
      Raise(PopupKind::ShopPrompt);
    }
  }
  // This prompt depends on neither the remote settings nor finished training, so it stands outside
  // the block above.
  if (StorePagePrompt::get_OffReplySeen() &&
      HasShowingsLeft(PreferenceKeys::get_StorePromptShowingsLeftKey(), kStorePromptShowings)) {
    Raise(PopupKind::StorePrompt);
  }
}

void PopupQueue::TryStartPromoDownload() {
  const std::optional<ContentEntry> promo = CurrentPromoEntry();
  if (!promo || !promo->get_Enabled() || !promoDownloader || !PlayerExperience::Instance) return;
  const int level = PlayerExperience::Instance->get_CurrentLevel();
  // Both limits are inclusive: with a minimum of 5 and a maximum of 10, levels 5 and 10 pass while
  // 4 and 11 do not. kNoLimit switches off its own side only.
  const bool tooLow = promo->get_MinLevel() != ContentEntry::kNoLimit && level < promo->get_MinLevel();
  const bool tooHigh = promo->get_MaxLevel() != ContentEntry::kNoLimit && level > promo->get_MaxLevel();
  const bool allowed =
      promo->get_Unlimited() || HasShowingsLeft(PreferenceKeys::get_PromoShowingsLeftKey(), kPromoShowings);
  // Every scan gets here, and the Idle test keeps a download that has already begun from being
  // started again.
  if (allowed && !tooLow && !tooHigh && promoDownloader->get_RequestType() == WwwRequest::State::Idle) {
    promoDownloader->Begin();
  }
}

// Once the promotion has been shown this stays true, so nothing else is raised in the scene.
bool PopupQueue::IsPromoBusy() const {
  using enum WwwRequest::State;
  // Without a downloader the state counts as Idle, so a missing one does not block the other
  // popups.
  const WwwRequest::State state = promoDownloader ? promoDownloader->get_RequestType() : Idle;
  return state != Idle && state != Failed && state != Ready;
}

}  // namespace quenzo
