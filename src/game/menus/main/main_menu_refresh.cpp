/*
 * Keeps the main menu current from frame to frame and handles the back key, quitting and turning
 * the model by touch. Update drives the work: it sets panels, buttons and labels from the state of
 * the shop, the premium account, the remote settings and the sign-ins. A back request waits in
 * closeRequested until Update passes it to RouteBackKey, which closes one layer or, with nothing
 * open, leads to AskToQuit. TurnByDrag and TurnBackAfterIdle share lastInteractionTime, which
 * decides when the model returns to rest. The countdown texts keep check times of their own and
 * are rebuilt at intervals.
 */
#include <cmath>

#include "engine/base/text.h"
#include "engine/base/time_span.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/menu_components.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kStatusButtonName[] = "InviteBadge";

// Twice a second, so a countdown in whole seconds trails the real time by about half a second at
// most.
constexpr float kEventPeriod = 0.5f;
constexpr char kQuitQuestionTerm[] = "menu.quitQuestion";
constexpr double kEventBadgeHours = 6;
constexpr char kClockPattern[] = "{0} {1:00}:{2:00}:{3:00}";
constexpr char kDaysPattern[] = "{0} {1} {2} {3:00}:{4:00}:{5:00}";
constexpr char kDayWord[] = "day";
constexpr char kDaysWord[] = "days";
constexpr float kDragDegreesPerPixel = 0.5f;
// Local Euler angles, in degrees, to which TurnBackAfterIdle brings the dragged object back.
const Vector3 kRestAngles{-0.33f, 138, -0.28f};
constexpr float kTurnBackSeconds = 0.5f;

// A shop that does not exist counts as closed, so callers need no null check.
bool ShopWindowOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  return shop && shop->IsWindowOpen();
}

// Compares the object's own flag, not its visibility: an object already switched on under a hidden
// parent is left alone. A null reference is passed over, which lets callers hand in optional
// objects unchecked.
void SetIfDiffers(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void MainMenuController::Update() {
  RefreshEventBillboard();
  // SetStatsPanelShownRoutine raises this flag with the stats panel and lowers it again, so the
  // level bar is kept on while that panel is up and the shop is not over it.
  if (levelBarOnShopClose && !ShopWindowOpen() && PlayerExperience::Instance) {
    PlayerExperience::Instance->SetLevelBarVisible(true);
  }
  if (mainPage && mainPage->activeInHierarchy()) RefreshSocialButtons();
  RefreshProfileObjects();
  const bool shopClosed = !ShopWindowOpen() && !ArmouryVisibility::IsLobbyShown();
  if (shopClosedObject && shopClosedObject->activeInHierarchy() != shopClosed) shopClosedObject->SetActive(shopClosed);

  const float now = Time::realtimeSinceStartup();
  // The check time moves to now, not on by one period, so a long frame is followed by one refresh
  // and not by several to catch up.
  if (now - eventTimerCheckTime >= kEventPeriod) {
    eventTimerCheckTime = now;
    RefreshEventTimers();
    if (eventPanelShown && eventPanelLabel && RemoteConfig::Instance) {
      eventPanelLabel->set_text(RemoteConfig::Instance->GetMultiplierTimeLeftText());
    }
  }
  if (closeRequested) RouteBackKey();
  if (chestModel && !chestModel->get_IsLocked()) TurnByDrag();
  // A drag in this same frame has just stamped lastInteractionTime with a time no earlier than
  // now, so the difference is not positive and the model is not turned back under the finger.
  if (kIdleTurnBackSeconds < now - lastInteractionTime) TurnBackAfterIdle();
  if (offerShown && offerLabel) offerLabel->set_text(std::to_string(RemoteSettings::OfferPrice.get_Amount()));
  RefreshStatusButton();
}

Ref<GameObject> MainMenuController::FindStatusButton() const {
  if (!statusButtonSource) return nullptr;
  const Ref<Transform> badge = statusButtonSource->transform()->Find(kStatusButtonName);
  return badge ? badge->gameObject() : nullptr;
}

// Shown while the last list of clan invitations that came holds one at least.
void MainMenuController::RefreshStatusButton() {
  const Ref<GameObject> badge = statusButtonLookup.get_Value();
  if (!badge) return;
  const bool invited = ClanInvitesPanel::HasInvitations();
  if (badge->activeSelf() != invited) badge->SetActive(invited);
}

void MainMenuController::RefreshSocialButtons() {
  const bool social = FacebookManager::IsNotWindowsStore();
  // Android gets no microblog buttons or panel, whatever the bridge answers.
  const bool microblog = PlatformBridge::IsNotWindowsStore() && PlatformInfo::get_Platform() != PlatformInfo::kAndroid;
  const bool socialIn = FacebookManager::IsLoggedIn();
  const bool microblogIn = microblog && PlatformBridge::IsLoggedIn();
  const int socialReward = Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true);
  const int microblogReward = Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true);
  SetIfDiffers(socialLoggedInObject, socialIn);
  // The sign-in button stays while signed out; the gift beside it shows while the reward is still to be had.
  SetIfDiffers(socialLoginButton, social && !socialIn);
  // A stored 0 means that the reward has not been taken; with another value the sign-in button
  // stays but its gift goes.
  SetIfDiffers(socialLoginRewardButton, social && !socialIn && socialReward == 0);
  SetIfDiffers(microblogLoggedInObject, microblogIn);
  SetIfDiffers(microblogLoginButton, microblog && !microblogIn);
  SetIfDiffers(microblogLoginRewardButton, microblog && !microblogIn && microblogReward == 0);
  if (socialNetworkPanel) socialNetworkPanel->SetActive(social);
  if (microblogPanel) microblogPanel->SetActive(microblog);
}

void MainMenuController::RefreshProfileObjects() {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  const bool running = premium && premium->get_IsActive();
  // The premium button: offered when the server's switch is on or a period runs, and only past the second level.
  const bool offered = Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1;
  if (premiumButton) {
    const Ref<PlayerExperience> experience = PlayerExperience::Instance;
    // Level 3 is the first that passes. Without a PlayerExperience the level is unknown and the
    // button stays hidden.
    premiumButton->SetActive((offered || running) && experience && experience->get_CurrentLevel() > 2);
  }
  if (premiumOfferSwitch && premiumOfferSwitch->value() != offered)
    CommonUtils::SetToggleSilently(premiumOfferSwitch, offered);
  // A period that has just started, or just ended, is told at once rather than at the next second.
  if (premiumRunningPanel && premiumRunningPanel->activeSelf() != running) profileTimerCheckTime = -1;
  // Comes after the comparison above, which needs the panel's old state: once the panel is brought
  // into line, a period that has just begun or ended could no longer be noticed.
  SetIfDiffers(premiumOfferLabel, !running);
  SetIfDiffers(premiumRunningPanel, running);
  if (!premium) return;
  // The tier of the days left, and the time left itself, refreshed once a second.
  const int days = premium->get_DaysLeft();
  // The ranges do not overlap, so at most one icon shows: 2 days light icon 0, 3 days icon 1, 7
  // days icon 2 and 30 days icon 3. With less than one day left no icon shows.
  for (size_t i = 0; i < tierIcons.size(); ++i) {
    const bool shown = (i == 0 && days >= 1 && days <= 2) || (i == 1 && days >= 3 && days <= 6) ||
                       (i == 2 && days >= 7 && days <= 29) || (i == 3 && days >= 30);
    SetIfDiffers(tierIcons[i], shown);
  }
  // A negative check time is the request for an immediate refresh made above; otherwise a full
  // second must have passed.
  if (profileTimerCheckTime < 0 || Time::realtimeSinceStartup() - profileTimerCheckTime >= 1.f) {
    if (profileTimerLabel) profileTimerLabel->set_text(premium->GetTimeLeftText());
    profileTimerCheckTime = Time::realtimeSinceStartup();
  }
}

// The billboard is the timed offer's own panel; `eventPanel` is the multiplier's, which `SetEventPanelShown` governs.
void MainMenuController::RefreshEventBillboard() {
  const Ref<TimedEventPanel> billboard = TimedEventPanel::get_Instance();
  if (!billboard) return;
  SetIfDiffers(billboard->gameObject(), RemoteSettings::IsTimedOfferActive() && IsCentralViewFree());
}

// True when neither the controls page, the settings page, an overlay window nor the stats panel is
// in view. A page that is not assigned counts as closed.
bool MainMenuController::IsCentralViewFree() const {
  if (controlsPage && controlsPage->activeInHierarchy()) return false;
  if ((mainPage && mainPage->activeInHierarchy()) || IsOverlayWindowShown()) return false;
  return !(statsPanel && statsPanel->activeInHierarchy());
}

// Writes one text to all the countdown labels. For example, 90061 seconds are 1 day, 1 hour, 1
// minute and 1 second and take the pattern with days and the singular word; 3661 seconds have no
// whole day and take the clock pattern. Without a RemoteConfig the time left is zero.
void MainMenuController::RefreshEventTimers() {
  const int64_t seconds = RemoteConfig::Instance ? RemoteConfig::Instance->GetSecondsLeft() : 0;
  const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(seconds));
  const std::string text =
      left.Days() <= 0 ? Text::Format(kClockPattern, eventCaption, left.Hours(), left.Minutes(), left.Seconds())
                       : Text::Format(kDaysPattern, eventCaption, left.Days(), left.Days() == 1 ? kDayWord : kDaysWord,
                                      left.Hours(), left.Minutes(), left.Seconds());
  for (const Ref<UILabel>& label : eventTimerLabels) {
    if (label) label->set_text(text);
  }
  // TotalHours counts whole days too, where Hours would give only the part within the day: with 1
  // day and 1 hour left it is 25, not 1, and the badge is not yet due.
  if (eventBadge && left.TotalHours() < kEventBadgeHours && !eventBadge->enabled()) eventBadge->set_enabled(true);
}

// Closes the topmost layer only, and the order of the checks says which that is: each branch
// returns, so one press never closes two layers. The controls page comes first because it is left
// for the settings page, not for the central one.
void MainMenuController::RouteBackKey() {
  // Cleared before the early returns below, so that a request is spent once even when nothing can
  // be closed for it.
  closeRequested = false;
  if (controlsPage && controlsPage->activeSelf()) {
    controlsPage->SetActive(false);
    mainPage->SetActive(true);
    return;
  }
  if (sideButtons.get_IsActive()) {
    if (!openHub && !IsMenuInputBlocked()) {
      centralPanel->SetActive(true);
      sideButtons.get_Value()->Show(false);
      chestModel->TurnToRest();
      RefreshLobbyHint();
    }
    // The press is used up here even if the hub is open or input is blocked; falling through would
    // let it act on something behind the side buttons.
    return;
  }
  if (newsPanel.get_IsActive()) {
    newsPanel.get_Value()->gameObject()->SetActive(false);
    centralPanel->SetActive(true);
    return;
  }
  // Asked before the settings page, so a queued popup lying over that page goes first and the page
  // stays.
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (queue && queue->get_HasCurrent()) return queue->HideCurrentAndShowNext();
  if (mainPage && mainPage->activeInHierarchy()) {
    // The settings page closes to the central page.
    mainPage->SetActive(false);
    centralPanel->SetActive(true);
    chestModel->TurnToRest();
    RefreshLobbyHint();
    return;
  }
  // The shop, the armoury and the profile window are not closed from here; the press merely stops,
  // so that it cannot reach the quit question while one of them is open.
  if (ShopWindowOpen() || ArmouryVisibility::IsLobbyShown()) return;
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  if (profile && profile->get_IsOpen()) return;
  if (statsPanel->activeSelf()) return CloseStatsPanel();
  // Nothing is open: the back key would leave the game, which a stray press must not do unasked, nor one made while a
  // window is on its way.
  if (windowOpening) return;
  AskToQuit();
}

// The back key with nothing open, and the menu's Quit: the game asks first.
void MainMenuController::AskToQuit() {
  // A popup already in view keeps a second press from putting another question over it.
  if (PopupWindow::IsVisible()) return;
  PopupWindow::ShowWithCallback(Localizer::Get(kQuitQuestionTerm), [] {
    // Saved before quitting, so that preferences changed in this run are written while the game is
    // still running.
    PlayerPrefs::Save();
    Application::Quit();
  });
}

void MainMenuController::OnQuitClicked() {
  ClickSound::Play();
  AskToQuit();
}

void MainMenuController::TurnByDrag() {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const bool settings = mainPage && mainPage->activeInHierarchy();
  // The touch area as left, bottom, width and height. On a 1000 by 500 screen the settings page
  // leaves x from 0 to 500 and y from 50 to 450; otherwise x starts at 200 and runs past the right
  // edge, with y from 125 to 450.
  const Rect area = settings ? Rect(0, 0.1f * height, 0.5f * width, 0.8f * height)
                             : Rect(width * 0.2f, height * 0.25f, width * 1.4f, height * 0.65f);
  const float now = Time::realtimeSinceStartup();
  lastDragCallTime = now;
  // Exactly one finger turns the model; two or more do nothing.
  if (!IsDragAllowed() || Input::touchCount() != 1) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved || !area.Contains(touch.position)) return;
  // The sign makes the model follow the finger: 40 pixels to the right give a turn of -20 degrees
  // about the vertical axis.
  dragTarget->Rotate(Vector3(0, -touch.deltaPosition.x * kDragDegreesPerPixel, 0));
  // Stamped only after a real turn, so resting a finger or touching outside the area does not put
  // off the return to rest.
  lastInteractionTime = now;
}

void MainMenuController::TurnBackAfterIdle() {
  // A tween still running on the target would pull against the new one, so it is stopped first.
  Tweens::Kill(dragTarget);
  // Without this stamp Update would find the idle time still exceeded in the next frame and start
  // the turn afresh. ResetIdleTimer stamps it again on completion, so the next wait counts from
  // the end of the turn.
  lastInteractionTime = Time::realtimeSinceStartup();
  Tweens::To(dragTarget, kTurnBackSeconds,
             TweenParms()
                 .Prop(TweenProperties::LocalEulerAngles(dragTarget), kRestAngles)
                 .Ease(EaseType::Linear)
                 .OnComplete([menu = Ref<MainMenuController>(this)] {
                   if (menu) menu->ResetIdleTimer();
                 }));
}

void MainMenuController::ResetIdleTimer() {
  lastInteractionTime = Time::realtimeSinceStartup();
}

bool MainMenuController::IsDragAllowed() const {
  return rewardBoxIdle && !ArmouryVisibility::IsLobbyShown() && !(controlsPage && controlsPage->activeInHierarchy());
}

}  // namespace quenzo
