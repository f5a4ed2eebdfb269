#include "game/online/leaderboards/leaderboards_controller.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/components/button_handler.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"

namespace quenzo {

namespace {

constexpr char kNoServiceMessage[] = "The leaderboards need the online services";
constexpr char kNoIdMessage[] = "The leaderboards need the player's server id";
constexpr char kCaptionPath[] = "Caption";
constexpr char kCaptionTerm[] = "leaderboards.you";
constexpr char kTimeLeftTerm[] = "leaderboards.timeLeft";
constexpr float kTimerInterval = 5;
// The panel's alpha while the player dialog covers the window: laid out, and not seen.
const float kUnseenAlpha = std::nextafter(0.0f, 1.0f);

}  // namespace

QUENZO_REGISTER(LeaderboardsController);

void LeaderboardsController::Describe(Schema<LeaderboardsController>& schema) {
  schema.Required("windowParent", &LeaderboardsController::windowParent)
      .Required("windowPrefab", &LeaderboardsController::windowPrefab)
      .Method("Show", &LeaderboardsController::Show)
      .Method("HandleClose", &LeaderboardsController::HandleClose);
}

void LeaderboardsController::Awake() {
  instance = this;
  window = PrefabInstance<LeaderboardsWindow>(windowPrefab, windowParent);
}

bool LeaderboardsController::get_IsOpen() {
  return window.get_IsCreated() && window.get_Value()->gameObject()->activeInHierarchy();
}

Ref<UIPanel> LeaderboardsController::get_Panel() {
  if (panel) return panel;
  panel = window.get_IsCreated() ? window.get_Value()->GetComponent<UIPanel>() : nullptr;
  return panel;
}

Ref<LeaderboardsWindow> LeaderboardsController::get_Window() {
  return window.get_Value();
}

void LeaderboardsController::Show() {
  StartCoroutine(&LeaderboardsController::ShowRoutine);
}

Routine LeaderboardsController::ShowRoutine() {
  if (!isInitialized) {
    const Ref<LeaderboardsWindow> shown = get_Window();
    if (shown && shown->closeButton)
      shown->closeButton->Clicked.Add(this, [this](Ref<ButtonHandler>) { HandleClose(); });
    PlayerSelected.Add(this, &LeaderboardsController::OnPlayerSelected);
    Localizer::LanguageChanged.Add(this, &LeaderboardsController::OnLanguageChanged);
    isInitialized = true;
  }
  cannotRequest = true;
  if (!OnlineServices::Instance) {
    Log::Error("{}", kNoServiceMessage);
    co_return;
  }
  // Without the server at the first start there is no account yet: the window says so.
  const std::string playerId = OnlineServices::Instance->AccountId;
  if (playerId.empty()) {
    Log::Warning("{}", kNoIdMessage);
    co_return;
  }
  cannotRequest = false;
  if (!currentRequest) {
    currentRequest = TaskCompletionSource<std::string>();
    OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, *currentRequest));
  }

  if (!currentRequest->task().IsCompleted()) {
    const std::string cached = PlayerPrefs::GetString(get_CachedReplyKey(), "");
    if (cached.empty()) {
      co_await BuildListsRoutine("", playerId);
    } else {
      listsState = ListsState::kBuildingStored;
      co_await BuildListsRoutine(cached, playerId);
      listsState = ListsState::kStoredShown;
    }
  }
  // A failed request is replaced by a new one, which this waits for too.
  while (currentRequest && !currentRequest->task().IsCompleted())
    co_await NextFrame();
  if (!currentRequest) co_return;

  const Task<std::string> done = currentRequest->task();
  if (done.IsCanceled()) {
    Log::Warning("The leaderboards request was cancelled");
    co_return;
  }
  if (done.IsFaulted()) {
    Log::Warning("The leaderboards request failed: {}", done.ErrorMessage());
    co_return;
  }
  listsState = ListsState::kBuildingFresh;
  co_await BuildListsRoutine(done.Result(), playerId);
  listsState = ListsState::kFreshShown;
}

Task<bool> LeaderboardsController::GetClosedTask() {
  if (closedSource.task().IsCompleted()) closedSource = TaskCompletionSource<bool>();
  if (const Ref<MainMenuController> menu = MainMenuController::instance) {
    UnregisterFromMenu();
    menu->AddToRegisteredList([this, self = Ref<LeaderboardsController>(this)] {
      if (self) HandleClose();
    });
    registeredWithMenu = true;
  }
  return closedSource.task();
}

void LeaderboardsController::UnregisterFromMenu() {
  if (!registeredWithMenu) return;
  registeredWithMenu = false;
  if (const Ref<MainMenuController> menu = MainMenuController::instance) menu->RemoveFromRegisteredList();
}

void LeaderboardsController::HandleClose() {
  if (isHiddenForDialog) return;
  ResetLists();
  closedSource.TrySetResult(true);
  UnregisterFromMenu();
}

void LeaderboardsController::OnPlayerSelected(Ref<LeaderboardsController>, PlayerIdEventArgs args) {
  if (OnlineServices::Instance && args.get_PlayerId() == OnlineServices::Instance->AccountId) return;
  const Ref<UIPanel> shownPanel = get_Panel();
  if (!shownPanel) return Log::Error("The leaderboards window has no panel to hide");
  shownPanel->set_alpha(kUnseenAlpha);
  shownPanel->gameObject()->SetActive(false);
  isHiddenForDialog = true;
  SocialDialogs::ShowProfileDialog(args.get_PlayerId(), ProfileDialogMode::PlayerCard,
                                   [self = Ref<LeaderboardsController>(this)](bool) {
                                     if (self) self->OnPlayerDialogClosed();
                                   });
}

void LeaderboardsController::OnPlayerDialogClosed() {
  const Ref<UIPanel> shownPanel = get_Panel();
  if (shownPanel) shownPanel->gameObject()->SetActive(true);
  ResetLists();
  if (shownPanel) shownPanel->set_alpha(1);
  isHiddenForDialog = false;
}

void LeaderboardsController::OnLanguageChanged() {
  const Ref<GameObject> row = get_OwnClanRow();
  if (!row) return;
  const Ref<Transform> caption = row->transform()->Find(kCaptionPath);
  if (const Ref<UILabel> label = caption ? caption->GetComponent<UILabel>() : nullptr)
    label->set_text(Localizer::Get(kCaptionTerm));
}

void LeaderboardsController::Update() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  if (shown && shown->selectedTab != LeaderboardsWindow::kLeagueTab)
    CommonUtils::SetActiveIfHierarchyDiffers(shown->scrollIndicator, false);
  if (shown && shown->offlineNotice) {
    const bool offline = isInitialized && (cannotRequest || (requestFailing && listsState != ListsState::kFreshShown));
    if (shown->offlineNotice->activeSelf() != offline) shown->offlineNotice->SetActive(offline);
  }

  const float now = Time::unscaledTime();
  if (!isInitialized || now <= nextTimerUpdate) return;
  nextTimerUpdate = now + kTimerInterval;
  const Ref<UILabel> label = get_TimerLabel();
  if (!label) return;
  if (listsState == ListsState::kNothingShown) return label->set_text(Localizer::get_TermSocialText());
  if (!OnlineServices::Instance) return;
  const float left = OnlineLeague::Instance->get_LeaguePeriodEnd() - Time::realtimeSinceStartup();
  const bool counting = OnlineLeague::Instance->get_LeaguePeriodEnd() >= 0 && left > 0;
  label->set_text(counting ? FormatTimeLeft(left) : "");
  CommonUtils::SetActiveIfHierarchyDiffers(get_TimerRoot(), counting);
}

std::string LeaderboardsController::FormatTimeLeft(float seconds) {
  if (seconds < 0) throw OutOfRange("seconds: the time left cannot be negative");
  const auto total = static_cast<long long>(seconds);
  const long long days = total / 86400;
  const long long hours = total / 3600 % 24;
  const long long minutes = total / 60 % 60;
  const long long rest = total % 60;
  try {
    return Text::Format(Localizer::Get(kTimeLeftTerm), days, hours, minutes);
  } catch (const FormatError&) {
    if (total < 3600) return Text::Format("{0:00}:{1:00}", minutes, rest);
    if (total < 86400) return Text::Format("{0:00}:{1:00}:{2:00}", hours, minutes, rest);
    return Text::Format("{0}d {1:00}:{2:00}:{3:00}", days, hours, minutes, rest);
  }
}

void LeaderboardsController::OnDisable() {
  set_IsScrolling(false);
  if (const Ref<GameObject> indicator = window.get_IsCreated() ? window.get_Value()->scrollIndicator : nullptr)
    indicator->SetActive(false);
}

void LeaderboardsController::OnDestroy() {
  if (currentRequest) currentRequest->TrySetCanceled();
  currentRequest.reset();
  PlayerSelected.Clear();
  SocialDialogs::CloseOpenDialog();
  UnregisterFromMenu();
  Localizer::LanguageChanged.Remove(this, &LeaderboardsController::OnLanguageChanged);
}

Ref<UILabel> LeaderboardsController::get_TimerLabel() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown ? shown->timerLabel : nullptr;
}

Ref<GameObject> LeaderboardsController::get_TimerRoot() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown ? shown->timerRoot : nullptr;
}

Ref<GameObject> LeaderboardsController::get_FriendsListObject() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown && shown->friendsList ? shown->friendsList->gameObject() : nullptr;
}

Ref<GameObject> LeaderboardsController::get_LeagueListObject() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown && shown->leagueList ? shown->leagueList->gameObject() : nullptr;
}

Ref<GameObject> LeaderboardsController::get_ClansListObject() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown && shown->clansList ? shown->clansList->gameObject() : nullptr;
}

Ref<GameObject> LeaderboardsController::get_TopListObject() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown && shown->topList ? shown->topList->gameObject() : nullptr;
}

Ref<GameObject> LeaderboardsController::get_OwnClanRow() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown ? shown->ownClanRow : nullptr;
}

Ref<GameObject> LeaderboardsController::get_OwnRow() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  return shown ? shown->ownRow : nullptr;
}

}  // namespace quenzo
