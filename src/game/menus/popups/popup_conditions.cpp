// When each kind of popup is raised.
#include "engine/device/player_prefs.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/store_page_prompt.h"
#include "game/core/definitions/visit_dates.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_showcase.h"
#include "game/menus/popups/picture_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/promo_entry.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/online/web/www_request.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/daily_reward_ladder.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/pref_values.h"

namespace quenzo {
namespace {

constexpr int kMatchesThatOpenTheWindow = 3;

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
  if (offered.insert(kind).second) pending.insert(kind);
}

void PopupQueue::CollectPending() {
  const bool isFree = !IsGiftWindowShown();
  if (isFree && PicturePanel::HasPicture()) Raise(PopupKind::Picture);
  // The online services set the ladder's flag once a new day's reward is due.
  if (isFree && TrainingState::get_IsTrainingFinished() && DailyRewardLadder::IsRewardAvailable()) {
    Raise(PopupKind::DailyLadder);
  }

  TryStartPromoDownload();
  const std::optional<ContentEntry> promo = CurrentPromoEntry();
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
  if (StorePagePrompt::get_OffReplySeen() &&
      HasShowingsLeft(PreferenceKeys::get_StorePromptShowingsLeftKey(), kStorePromptShowings)) {
    Raise(PopupKind::StorePrompt);
  }
}

void PopupQueue::TryStartPromoDownload() {
  const std::optional<ContentEntry> promo = CurrentPromoEntry();
  if (!promo || !promo->get_Enabled() || !promoDownloader || !PlayerExperience::Instance) return;
  const int level = PlayerExperience::Instance->get_CurrentLevel();
  const bool tooLow = promo->get_MinLevel() != ContentEntry::kNoLimit && level < promo->get_MinLevel();
  const bool tooHigh = promo->get_MaxLevel() != ContentEntry::kNoLimit && level > promo->get_MaxLevel();
  const bool allowed =
      promo->get_Unlimited() || HasShowingsLeft(PreferenceKeys::get_PromoShowingsLeftKey(), kPromoShowings);
  if (allowed && !tooLow && !tooHigh && promoDownloader->get_RequestType() == WwwRequest::State::Idle) {
    promoDownloader->Begin();
  }
}

// Once the promotion has been shown this stays true, so nothing else is raised in the scene.
bool PopupQueue::IsPromoBusy() const {
  using enum WwwRequest::State;
  const WwwRequest::State state = promoDownloader ? promoDownloader->get_RequestType() : Idle;
  return state != Idle && state != Failed && state != Ready;
}

}  // namespace quenzo
