/*
 * Runs the leaderboards window, from the server request to the rows on screen. ShowRoutine shares
 * one request, held in currentRequest, shows the stored reply while that is pending and builds the
 * lists again when the fresh one arrives. RequestRoutine settles the request and, after a failed
 * attempt, puts a new one in its place, so waiting code reads the member anew each frame.
 * BuildListsRoutine works one reply at a time under isBusy and hands each list to FillRoutine,
 * whose rows are bound again from the entry members as the player scrolls.
 */
#include "game/online/leaderboards/leaderboards_controller.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/errors.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/json/json.h"
#include "game/core/json/json_convert.h"
#include "game/core/platform/build_edition.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/online/leaderboards/leaderboard_entry_view.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_dialogs.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"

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

// Kept once found. Until the window has been created the answer is null, and the next call looks
// again.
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
  // Handlers are added on the first showing only, or each further showing would add them again.
  // The flag also lets Update begin with the timer and the offline notice.
  if (!isInitialized) {
    const Ref<LeaderboardsWindow> shown = get_Window();
    if (shown && shown->closeButton)
      shown->closeButton->Clicked.Add(this, [this](Ref<ButtonHandler>) { HandleClose(); });
    PlayerSelected.Add(this, &LeaderboardsController::OnPlayerSelected);
    Localizer::LanguageChanged.Add(this, &LeaderboardsController::OnLanguageChanged);
    isInitialized = true;
  }
  // Assumed until both checks below have passed; either early return leaves it set, and Update
  // then shows the offline notice.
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
  // A request that is still held is used again, whether running or finished. The routine is
  // started on the services object, so it does not end with this object's coroutines.
  if (!currentRequest) {
    currentRequest = TaskCompletionSource<std::string>();
    OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, *currentRequest));
  }

  // Something is shown while the server is awaited. With nothing stored, the empty text still
  // builds the lists: the player alone among the friends, and the others empty.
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
  // OnDestroy clears the member, and there is nothing left to show then.
  if (!currentRequest) co_return;

  const Task<std::string> done = currentRequest->task();
  if (done.IsCanceled()) {
    Log::Warning("The leaderboards request was cancelled");
    co_return;
  }
  // A failure that is tried again has already been replaced by a pending request when the loop
  // above looks. What arrives here is a fault without a successor, such as the missing account.
  if (done.IsFaulted()) {
    Log::Warning("The leaderboards request failed: {}", done.ErrorMessage());
    co_return;
  }
  // Set around the build. Once the state is kFreshShown, a later failing request no longer brings
  // up the offline notice.
  listsState = ListsState::kBuildingFresh;
  co_await BuildListsRoutine(done.Result(), playerId);
  listsState = ListsState::kFreshShown;
}

// Callers who ask before the window closes share one task; after a close the finished source is
// replaced, so that the next caller does not get a task already done. An earlier registration with
// the menu is taken back first, which leaves at most one at a time.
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
  // Cleared before the menu is called, so a second call does nothing, and it is cleared even if
  // the menu has gone.
  registeredWithMenu = false;
  if (const Ref<MainMenuController> menu = MainMenuController::instance) menu->RemoveFromRegisteredList();
}

void LeaderboardsController::HandleClose() {
  // The window is only hidden behind the player dialog and comes back afterwards, so a close
  // request in that time is ignored.
  if (isHiddenForDialog) return;
  ResetLists();
  // The Try form allows for a source that is already completed, as when the window is closed
  // twice.
  closedSource.TrySetResult(true);
  UnregisterFromMenu();
}

void LeaderboardsController::OnPlayerSelected(Ref<LeaderboardsController>, PlayerIdEventArgs args) {
  // A tap on the player's own row opens no dialog.
  if (OnlineServices::Instance && args.get_PlayerId() == OnlineServices::Instance->AccountId) return;
  const Ref<UIPanel> shownPanel = get_Panel();
  if (!shownPanel) return Log::Error("The leaderboards window has no panel to hide");
  // The alpha goes down before the object is switched off, so that the panel is still unseen when
  // OnPlayerDialogClosed switches it on again.
  shownPanel->set_alpha(kUnseenAlpha);
  shownPanel->gameObject()->SetActive(false);
  isHiddenForDialog = true;
  SocialDialogs::ShowProfileDialog(args.get_PlayerId(), ProfileDialogMode::PlayerCard,
                                   [self = Ref<LeaderboardsController>(this)](bool) {
                                     if (self) self->OnPlayerDialogClosed();
                                   });
}

// The order hides the jump of the lists: the object is activated while its alpha is next to
// nothing, the lists are reset, and only then is the panel made visible. The flag is cleared even
// without a panel, or HandleClose would stay blocked.
void LeaderboardsController::OnPlayerDialogClosed() {
  const Ref<UIPanel> shownPanel = get_Panel();
  if (shownPanel) shownPanel->gameObject()->SetActive(true);
  ResetLists();
  if (shownPanel) shownPanel->set_alpha(1);
  isHiddenForDialog = false;
}

// The caption was written when the lists were built, so a change of language has to write it
// again.
void LeaderboardsController::OnLanguageChanged() {
  const Ref<GameObject> row = get_OwnClanRow();
  if (!row) return;
  const Ref<Transform> caption = row->transform()->Find(kCaptionPath);
  if (const Ref<UILabel> label = caption ? caption->GetComponent<UILabel>() : nullptr)
    label->set_text(Localizer::Get(kCaptionTerm));
}

void LeaderboardsController::Update() {
  const Ref<LeaderboardsWindow> shown = get_Window();
  // The indicator belongs to scrolling the league list and must not show over another tab.
  if (shown && shown->selectedTab != LeaderboardsWindow::kLeagueTab)
    CommonUtils::SetActiveIfHierarchyDiffers(shown->scrollIndicator, false);
  if (shown && shown->offlineNotice) {
    // With a failing request and only stored lists on screen the notice shows; the same failure
    // after fresh lists were shown does not raise it.
    const bool offline = isInitialized && (cannotRequest || (requestFailing && listsState != ListsState::kFreshShown));
    if (shown->offlineNotice->activeSelf() != offline) shown->offlineNotice->SetActive(offline);
  }

  // Unscaled time keeps the label going when game time is slowed or stopped. The work below runs
  // at most once every five seconds.
  const float now = Time::unscaledTime();
  if (!isInitialized || now <= nextTimerUpdate) return;
  nextTimerUpdate = now + kTimerInterval;
  const Ref<UILabel> label = get_TimerLabel();
  if (!label) return;
  // As long as neither a stored nor a fresh reply has been used, the label carries a general text
  // and no countdown.
  if (listsState == ListsState::kNothingShown) return label->set_text(Localizer::get_TermSocialText());
  if (!OnlineServices::Instance) return;
  // The end of the period is measured on the same clock as the time since start-up: an end at 1000
  // with the clock at 940 leaves 60 seconds. A negative end, or one that has passed, empties the
  // label and hides the timer.
  const float left = OnlineLeague::Instance->get_LeaguePeriodEnd() - Time::realtimeSinceStartup();
  const bool counting = OnlineLeague::Instance->get_LeaguePeriodEnd() >= 0 && left > 0;
  label->set_text(counting ? FormatTimeLeft(left) : "");
  CommonUtils::SetActiveIfHierarchyDiffers(get_TimerRoot(), counting);
}

// Splits whole seconds into parts: 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds. The
// translated text gets the first three.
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
  // The request runs on the services object and outlives this one; cancelling its source tells it
  // to give up. Clearing the member then releases a ShowRoutine that still waits.
  if (currentRequest) currentRequest->TrySetCanceled();
  currentRequest.reset();
  // The event is reached through the class and not through an object, so its handlers are dropped
  // here, those added by others included.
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

// The list getters answer null when the window or its list is missing. FillRoutine throws on such
// a container.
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

namespace quenzo {

namespace {

constexpr const char* kMedalNames[] = {"Medal1", "Medal2", "Medal3"};
constexpr char kRankLabelPath[] = "Place";

// Looks at the direct parent only, so a list must sit immediately under its scroll view.
Ref<UIScrollView> ScrollViewAbove(const Ref<GameObject>& container) {
  const Ref<Transform> parent = container->transform()->parent();
  return parent ? parent->GetComponent<UIScrollView>() : nullptr;
}

// True when the row shows a medal for its place.
bool ShowMedals(const Ref<GameObject>& row, int rank, bool needsScore, int score) {
  // With needsScore set, rank 1 with 0 points gets no medal, while rank 1 with 10 points does.
  // Without it the rank alone decides.
  const bool medal = rank >= 1 && rank <= 3 && (!needsScore || score > 0);
  // Inactive children are searched too, because a recycled row may have its medals switched off
  // from its last entry.
  for (const Ref<UISprite>& sprite : row->GetComponentsInChildren<UISprite>(true)) {
    for (int place = 1; place <= 3; ++place) {
      if (sprite->gameObject()->name() == kMedalNames[place - 1])
        sprite->gameObject()->SetActive(medal && place == rank);
    }
  }
  return medal;
}

// Puts one entry into one row, and is called both for the first fill and whenever a row is
// recycled. An index outside the list leaves the row untouched.
void BindRow(const LeaderboardEntries& entries, int index, const Ref<GameObject>& row, bool selectable,
             LeaderboardsController* controller) {
  if (index < 0 || index >= std::ssize(entries) || !row) return;
  const LeaderboardEntryPtr& entry = entries[index];
  // The place follows from the position in the list, so index 0 is written as 1.
  entry->set_Rank(index + 1);
  const Ref<LeaderboardEntryView> view = row->GetComponent<LeaderboardEntryView>();
  if (view) {
    view->Bind(entry);
    if (selectable) {
      // A tap is passed on as PlayerSelected with the controller as sender; rows of the clans list
      // get no such handler.
      const Ref<LeaderboardsController> sender(controller);
      view->Clicked.Add(controller, [sender](Ref<LeaderboardEntryView>, PlayerIdEventArgs args) {
        if (BuildEdition::get_IsTestBuild()) Log::Debug("Player {} tapped", args.get_PlayerId());
        LeaderboardsController::PlayerSelected.Raise(sender, args);
      });
    }
  }
  // Selectable doubles as the demand for points: players need a score above zero for a medal,
  // clans do not.
  const bool medal = ShowMedals(row, entry->get_Rank(), selectable, entry->get_Score());
  // A place without a medal, a first place with no points among them, is still written out.
  const Ref<Transform> rankChild = row->transform()->Find(kRankLabelPath);
  if (const Ref<UILabel> label = rankChild ? rankChild->GetComponent<UILabel>() : nullptr)
    label->set_text(medal ? "" : std::to_string(entry->get_Rank()));
}

// The widget owns its texture: the old one is destroyed once the new one is in place, unless both
// are the same object. A texture used elsewhere must therefore not be put in directly.
void ReplaceTexture(const Ref<UITexture>& widget, Ref<Texture> texture) {
  const Ref<Texture> previous = widget->mainTexture();
  widget->set_mainTexture(texture);
  if (previous && previous != texture) Destroy(previous);
}

}  // namespace

// Returns the member itself, so that FillRoutine can replace the list and the row callback reads
// whatever is current.
LeaderboardEntries& LeaderboardsController::EntriesOf(FillKind kind) {
  switch (kind) {
    case FillKind::Friends:
      return friendsEntries;
    case FillKind::League:
      return leagueEntries;
    case FillKind::Top:
      return topEntries;
    case FillKind::Clans:
      return clansEntries;
  }
  throw ArgumentError("kind: no such list");
}

Routine LeaderboardsController::FillFriendsListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Friends, container, std::move(entries));
}

Routine LeaderboardsController::FillLeagueListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::League, container, std::move(entries));
}

Routine LeaderboardsController::FillTopListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Top, container, std::move(entries));
}

Routine LeaderboardsController::FillClansListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Clans, container, std::move(entries));
}

// Gives a list's entries to a small set of rows that the wrap content reuses while scrolling. It
// binds the first rows itself, lets the layout settle for a frame and then resets the scroll view.
// A missing container or wrap content throws, while a container without rows is only logged.
Routine LeaderboardsController::FillRoutine(FillKind kind, Ref<GameObject> container, LeaderboardEntries entries) {
  if (!container) throw ArgumentError("container: a list needs its container");
  const Ref<UIWrapContent> wrap = container->GetComponent<UIWrapContent>();
  if (!wrap) throw InvalidOperation("A leaderboard list needs a wrap content");
  const bool selectable = kind != FillKind::Clans;
  const int count = static_cast<int>(entries.size());

  // Indices run downwards, from 0 for the first entry to -41 for the last of 42. The minimum keeps
  // the range from turning over for an empty list, where 1 - count would be 1.
  wrap->minIndex = std::min(1 - count, wrap->maxIndex);
  // Stays in place after this routine ends and looks the list up on each call, so it never reads a
  // parameter that is gone. The sign is turned back: real index -41 binds entry 41.
  wrap->onInitializeItem = [this, kind, selectable, self = Ref<LeaderboardsController>(this)](Ref<GameObject> row, int,
                                                                                              int realIndex) {
    if (!self) return;
    if (selectable) {
      BindSelectableItem(EntriesOf(kind), -realIndex, row);
    } else {
      BindItem(EntriesOf(kind), -realIndex, row);
    }
  };
  const Ref<Transform> rows = container->transform();
  if (rows->childCount() == 0) {
    Log::Error("A leaderboard list has no rows");
    co_return;
  }
  // Taken before rows are added; the last row present serves as the pattern for the missing ones.
  const Ref<Transform> template_ = rows->GetChild(rows->childCount() - 1);
  if (!template_) {
    Log::Error("A leaderboard list has no row to copy");
    co_return;
  }
  LeaderboardEntries& shown = EntriesOf(kind);
  // From here on recycled rows read the new entries.
  shown = std::move(entries);
  template_->gameObject()->SetActive(!shown.empty());

  // Existing rows are used first and only missing ones are copied. However long the list, no more
  // than kPooledRows rows are bound here; the rest appear through the callback.
  for (int i = 0; i < std::min(kPooledRows, count); ++i) {
    Ref<GameObject> row = i < rows->childCount() ? rows->GetChild(i)->gameObject() : nullptr;
    if (!row) {
      row = NGUITools::AddChild(container, template_->gameObject());
      row->set_name(std::to_string(i));
    }
    row->SetActive(true);
    if (selectable) {
      BindSelectableItem(shown, i, row);
    } else {
      BindItem(shown, i, row);
    }
  }
  if (kind == FillKind::Friends) {
    // Rows beyond the number of friends are removed. They are collected first, since removing them
    // during the count could shift the children still to be visited.
    std::vector<Ref<GameObject>> surplus;
    for (int i = count; i < rows->childCount(); ++i)
      surplus.push_back(rows->GetChild(i)->gameObject());
    for (const Ref<GameObject>& row : surplus)
      NGUITools::Destroy(row);
  }

  // The rows added or removed above get the rest of the frame to settle before they are sorted and
  // wrapped.
  co_await WaitForEndOfFrame();
  wrap->SortBasedOnScrollMovement();
  wrap->WrapContent();
  const Ref<UIScrollView> view = ScrollViewAbove(container);
  if (!view) co_return;
  view->set_enabled(true);
  // Resetting the view puts what is anchored in it back in its place, a list of a tab not shown among it: that list
  // keeps the place aside where the window has put it, or its rows would lie over those of the tab that shows.
  const Ref<Transform> list = container->transform();
  const Vector3 placed = list->localPosition();
  view->ResetPosition();
  view->UpdatePosition();
  Vector3 position = list->localPosition();
  // Only x tells whether a list has been put aside; the other two coordinates are those the reset
  // has given.
  position.x = placed.x;
  list->set_localPosition(position);

  // The league list alone goes on to bring the player's entry into view.
  if (kind != FillKind::League) co_return;
  // The scroll runs as a coroutine of this object, so it is started only once the object is
  // active. It is not awaited, and the fill ends without it.
  while (!gameObject()->activeInHierarchy())
    co_await NextFrame();
  StartCoroutine(ScrollToOwnEntryRoutine(OnlineServices::Instance ? OnlineServices::Instance->AccountId : ""));
}

void LeaderboardsController::BindSelectableItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row) {
  BindRow(entries, index, row, true, this);
}

void LeaderboardsController::BindItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row) {
  BindRow(entries, index, row, false, nullptr);
}

// The league list is left out and keeps its scroll position. All wraps are brought in order before
// the first view is reset.
void LeaderboardsController::ResetLists() {
  const Ref<LeaderboardsWindow> shown = window.get_IsCreated() ? window.get_Value() : nullptr;
  if (!shown) return;
  const std::vector<Ref<UIWrapContent>> lists = {shown->friendsList, shown->clansList, shown->topList};
  for (const Ref<UIWrapContent>& list : lists) {
    if (!list) continue;
    list->SortBasedOnScrollMovement();
    list->WrapContent();
  }
  for (const Ref<UIWrapContent>& list : lists) {
    const Ref<UIScrollView> view = list ? list->GetComponentInParent<UIScrollView>() : nullptr;
    if (!view) continue;
    view->ResetPosition();
    view->UpdatePosition();
  }
}

// Changes flag and indicator together. If the window was never created, only the flag changes.
void LeaderboardsController::set_IsScrolling(bool value) {
  isScrolling = value;
  if (window.get_IsCreated()) CommonUtils::SetActiveIfHierarchyDiffers(window.get_Value()->scrollIndicator, value);
}

// Moves the league list until the player's row is in view. It starts from a fixed origin, so that
// the distance follows from the row's index alone, and goes there in steps the row recycling can
// follow.
Routine LeaderboardsController::ScrollToOwnEntryRoutine(std::string playerId) {
  if (isScrolling) co_return;
  set_IsScrolling(true);
  // Releases the flag on every way out, also when the routine is stopped; otherwise the check
  // above would turn down all later scrolls.
  struct StopScrolling {
    Ref<LeaderboardsController> owner;
    ~StopScrolling() {
      if (owner) owner->set_IsScrolling(false);
    }
  } stopScrolling{this};

  const Ref<LeaderboardsWindow> shown = get_Window();
  const Ref<GameObject> container = shown && shown->leagueList ? shown->leagueList->gameObject() : nullptr;
  const Ref<UIScrollView> view = container ? ScrollViewAbove(container) : nullptr;
  if (!view) co_return;
  const Ref<UIWrapContent> wrap = container->GetComponent<UIWrapContent>();
  if (!wrap) co_return;
  const Ref<UIPanel> viewPanel = view->panel();
  // Keeps the division below from dividing by zero.
  const int itemSize = std::max(wrap->itemSize, 1);
  // Whole rows only: a view 640 high with rows of 100 counts 6.
  const int visibleRows = static_cast<int>(viewPanel->GetViewSize().y / static_cast<float>(itemSize));
  Log::Debug("The league list shows {} rows", visibleRows);
  // Everything is in view already, so there is nothing to scroll.
  if (visibleRows >= std::ssize(leagueEntries)) co_return;
  co_await NextFrame();

  // Without an id there is no row to look for, and the view is just moved by its clip offset.
  if (playerId.empty()) {
    const Vector2 offset = viewPanel->clipOffset();
    view->MoveRelative(Vector3(offset.x, offset.y, 0));
    co_return;
  }
  const auto own = std::ranges::find_if(leagueEntries,
                                        [&](const LeaderboardEntryPtr& entry) { return entry->get_Id() == playerId; });
  if (own == leagueEntries.end()) co_return;
  const int count = static_cast<int>(leagueEntries.size());
  // The last page is the limit. With 42 entries and 6 visible rows, index 20 becomes the top row,
  // but index 40 stops at 36, so that no empty space shows below the end.
  const int firstRow = std::clamp(static_cast<int>(own - leagueEntries.begin()), 0, count - visibleRows);
  const float distance = static_cast<float>(firstRow * itemSize);

  // Remembered on the first run only. Taken again later, it would include earlier scrolling, and
  // the distance would no longer count from the top.
  if (!scrollOrigin) scrollOrigin = viewPanel->transform()->localPosition();
  viewPanel->set_clipOffset(Vector2(0, 0));
  viewPanel->transform()->set_localPosition(*scrollOrigin);

  // Less than a page at a time, so that the wrap content recycles the rows between the moves.
  const float step = static_cast<float>(itemSize * visibleRows - 1);
  float remaining = std::abs(distance);
  const float direction = distance < 0 ? -1.0f : 1.0f;
  // With rows of 100 and 6 visible, the step is 599: a distance of 3600 takes six such moves and a
  // last one of 6.
  while (remaining > 0) {
    if (remaining - step < 0) {
      view->MoveRelative(Vector3(0, direction * remaining, 0));
      break;
    }
    remaining -= step;
    view->MoveRelative(Vector3(0, direction * step, 0));
  }
}

// An empty text takes the picture away, and the one before it is destroyed.
void LeaderboardsController::SetTextureFromBase64(Ref<UITexture> widget, const std::string& text) {
  if (!widget) throw ArgumentError("widget: a texture needs its widget");
  ReplaceTexture(widget, text.empty() ? nullptr : LeaderboardEntry::DecodeLogo(text));
}

// Gives the widget a copy, because ReplaceTexture destroys what the widget held before, and the
// caller's texture must survive that. A texture that is null or no Texture2D leaves the widget
// without a picture.
void LeaderboardsController::SetTextureCopy(Ref<UITexture> widget, Ref<Texture> texture) {
  if (!widget) throw ArgumentError("widget: a texture needs its widget");
  const Ref<Texture2D> original = dynamic_cast<Texture2D*>(texture.Get());
  Ref<Texture> copy;
  if (original) {
    const Ref<Texture2D> made = Create<Texture2D>(original->image(), original->filterMode);
    copy = made;
  }
  ReplaceTexture(widget, copy);
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr char kNamePath[] = "Name";
constexpr char kPointsPath[] = "Points";
constexpr char kValuePath[] = "Value";

// A row without that child or label is passed over silently, so the row prefabs may differ.
void SetChildText(const Ref<GameObject>& row, const char* path, const std::string& text) {
  const Ref<Transform> child = row->transform()->Find(path);
  if (const Ref<UILabel> label = child ? child->GetComponent<UILabel>() : nullptr) label->set_text(text);
}

// Answers null if no entry has the id. The entries themselves must not be null.
LeaderboardEntryPtr FindById(const LeaderboardEntries& entries, const std::string& id) {
  const auto found =
      std::ranges::find_if(entries, [&](const LeaderboardEntryPtr& entry) { return entry->get_Id() == id; });
  return found == entries.end() ? nullptr : *found;
}

// Leaves id and rank alone: the id is the one the entry was found by, and the rank is assigned
// afterwards.
void CopyOwnValues(LeaderboardEntry& into, const LeaderboardEntry& own) {
  into.set_Nickname(own.get_Nickname());
  into.set_Level(own.get_Level());
  into.set_Score(own.get_Score());
  into.set_IsOwn(own.get_IsOwn());
  into.set_ClanName(own.get_ClanName());
  into.set_ClanLogo(own.get_ClanLogo());
}

// The one with the lowest score leaves (of equal ones, the last), and the player takes its place at the end.
void ReplaceLowest(LeaderboardEntries& entries, const LeaderboardEntryPtr& own) {
  // Sorts a copy, so the order of the list itself is kept. With scores 50, 30, 30 the second 30
  // goes. The list must not be empty, which both callers check.
  LeaderboardEntries byScore = entries;
  std::ranges::stable_sort(byScore, std::greater<>(), &LeaderboardEntry::get_Score);
  std::erase(entries, byScore.back());
  entries.push_back(own);
}

// Describes the player from the game's own state, which is then laid over whatever the reply says
// about him. Without the online services the clan fields stay empty; without the experience it
// throws.
LeaderboardEntryPtr MakeOwnEntry(const std::string& playerId) {
  if (!PlayerExperience::Instance) throw InvalidOperation("The leaderboards need the player's experience");
  auto own = std::make_shared<LeaderboardEntry>();
  own->set_Id(playerId);
  own->set_Nickname(ProfileWindow::GetNickname());
  own->set_Level(PlayerExperience::Instance->get_CurrentLevel());
  own->set_Score(RankProgress::get_PointsInRank());
  own->set_IsOwn(true);
  const Ref<OnlineServices> services = OnlineServices::Instance;
  own->set_ClanName(services ? services->clanName : "");
  own->set_ClanLogo(services ? services->clanLogo : "");
  return own;
}

// A friend's row shows the friend's record, which is newer than the list's.
void TakeFriendRecord(LeaderboardEntry& entry, const JsonValue& record) {
  const JsonValue* profile = record.Find(key::kProfile);
  const JsonValue* nickname = profile ? profile->Find(key::kNickname) : nullptr;
  const JsonValue* level = profile ? profile->Find(key::kLevel) : nullptr;
  if (nickname) entry.set_Nickname(nickname->ToText());
  if (level) Guard(nullptr, "reading a friend's level", [&] { entry.set_Level(ConvertJson<int>(*level)); });
  // A name or level that was found has been taken by now; an incomplete record only leaves the
  // clan fields as the list gave them.
  if (!nickname || !level) return Log::Error("The record of the friend {} is incomplete", entry.get_Id());
  if (const JsonValue* clanName = profile->Find(key::kClanName)) entry.set_ClanName(clanName->ToText());
  if (const JsonValue* logo = profile->Find(key::kClanLogo)) entry.set_ClanLogo(logo->ToText());
}

}  // namespace

// Stores each entry under its id in the nested form that TakeFriendRecord reads, with the fields
// inside a profile block. A record already held under the id is replaced.
void LeaderboardsController::CacheEntryInfos(const LeaderboardEntries& entries) {
  if (!OnlineServices::Instance) return;
  for (const LeaderboardEntryPtr& entry : entries) {
    JsonObject profile{{key::kNickname, entry->get_Nickname()},
                       {key::kLevel, entry->get_Level()},
                       {key::kClanName, entry->get_ClanName()},
                       {key::kClanLogo, entry->get_ClanLogo()}};
    OnlineServices::Instance->otherRecords[entry->get_Id()] = JsonObject{{key::kProfile, std::move(profile)}};
  }
}

// Turns one reply into the four lists and the two own rows. The player's local values are laid
// over the entries before ranking, so that his place fits the score he sees.
Routine LeaderboardsController::BuildListsRoutine(std::string replyText, std::string playerId) {
  // A second build waits its turn and is not dropped, because the fresh reply may come while the
  // stored one is still being built.
  while (isBusy)
    co_await NextFrame();
  isBusy = true;
  // Clears the flag also when the build throws, as the check of the id just below can.
  struct ClearBusy {
    Ref<LeaderboardsController> owner;
    ~ClearBusy() {
      if (owner) owner->isBusy = false;
    }
  } clearBusy{this};

  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  JsonValue reply = Json::ParseOrNull(replyText);
  // A reply that cannot be used counts as an empty object, so the lists are still built. Empty
  // text is the normal case when nothing is stored, and is not logged.
  if (!reply.IsObject()) {
    if (!replyText.empty()) Log::Warning("The leaderboards reply is no JSON object");
    reply = JsonObject();
  } else if (reply.AsObject().empty()) {
    Log::Warning("The leaderboards reply is empty");
  }
  const LeaderboardEntryPtr own = MakeOwnEntry(playerId);
  const Ref<OnlineServices> services = OnlineServices::Instance;

  if (const JsonValue* profile = reply.Find(key::kProfile)) {
    if (!profile->IsObject()) throw FormatError("The profile block of the leaderboards is no object");
    if (const JsonValue* score = profile->Find(key::kScore))
      PlayerPrefs::SetInt(OnlineServices::kOwnScoreKey, ConvertJson<int>(*score));
  }
  if (const JsonValue* league = reply.Find(key::kLeague)) {
    // A higher league number in the reply means that the local one is behind, so it is fetched
    // anew. Text that is no number is ignored.
    const std::optional<int> number = TryParse<int>(league->ToText());
    if (number && OnlineLeague::Instance && OnlineLeague::get_LeagueNumber() < *number)
      OnlineLeague::Instance->StartLeagueRefresh();
  }

  // Friends: only those who are friends and whose records are known, and the player.
  LeaderboardEntries friends = LeaderboardEntry::ParseList(playerId, key::kFriends, reply);
  std::unordered_set<std::string> friendIds;
  if (services) friendIds.insert(services->friendIds.begin(), services->friendIds.end());
  // Runs backwards because entries are erased on the way. Without the online services no record is
  // found, and only the player remains.
  for (size_t i = friends.size(); i-- > 0;) {
    const JsonValue* record = nullptr;
    if (services && friendIds.contains(friends[i]->get_Id())) {
      const auto found = services->friendRecords.find(friends[i]->get_Id());
      if (found != services->friendRecords.end()) record = &found->second;
    }
    if (record) {
      TakeFriendRecord(*friends[i], *record);
    } else {
      friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  friends.push_back(own);
  // Awaited at once, while the other three fills are started side by side and awaited at the end.
  co_await FillFriendsListRoutine(get_FriendsListObject(), LeaderboardEntry::AssignRanks(friends));

  // League: the player is always on it.
  LeaderboardEntries league = LeaderboardEntry::ParseList(playerId, key::kLeagueList, reply);
  // An empty league list stays empty; the player is not put in alone.
  if (!league.empty()) {
    if (const LeaderboardEntryPtr listed = FindById(league, own->get_Id())) {
      CopyOwnValues(*listed, *own);
    } else {
      // Takes one entry out for the one it adds, so the list keeps its length.
      ReplaceLowest(league, own);
    }
  }
  league = LeaderboardEntry::AssignRanks(league);
  CacheEntryInfos(league);
  const Coroutine leagueFill = StartCoroutine(FillLeagueListRoutine(get_LeagueListObject(), league));

  // Top: the player enters only by beating a listed score; otherwise his row shows under the list.
  LeaderboardEntries top = LeaderboardEntry::ParseList(playerId, key::kTopList, reply);
  const LeaderboardEntryPtr listedOnTop = FindById(top, own->get_Id());
  if (!top.empty()) {
    // A tie is enough: with a lowest listed score of 500, a player with 500 enters in its place.
    const bool beats =
        std::ranges::any_of(top, [&](const auto& entry) { return entry->get_Score() <= own->get_Score(); });
    // Asked first, so that a player already listed is updated and not entered a second time.
    if (listedOnTop) {
      CopyOwnValues(*listedOnTop, *own);
    } else if (beats) {
      ReplaceLowest(top, own);
    }
  }
  // Looked up again after the changes above. An empty top list does not bring up the row either.
  const bool ownRowMissing = !top.empty() && !FindById(top, own->get_Id());
  const Ref<LeaderboardsWindow> shown = get_Window();
  if (shown) shown->set_OwnRowVisible(ownRowMissing);
  if (const Ref<GameObject> row = get_OwnRow()) {
    if (ownRowMissing) {
      SetChildText(row, kCaptionPath, Localizer::Get(kCaptionTerm));
      SetChildText(row, kNamePath, own->get_Nickname());
      SetChildText(row, kPointsPath, std::to_string(RankProgress::get_PointsInRank()));
    }
    CommonUtils::SetActiveIfHierarchyDiffers(row, ownRowMissing);
  }
  const Coroutine topFill = StartCoroutine(FillTopListRoutine(get_TopListObject(), LeaderboardEntry::AssignRanks(top)));

  const LeaderboardEntries clans =
      LeaderboardEntry::AssignRanks(LeaderboardEntry::ParseList(playerId, key::kClans, reply));
  const Coroutine clansFill = StartCoroutine(FillClansListRoutine(get_ClansListObject(), clans));
  if (shown) shown->set_ClansListEmpty(clans.empty());

  if (const Ref<GameObject> row = get_OwnClanRow()) {
    const std::string clanId = services ? services->get_ClanId() : "";
    // No clan id, whether for want of a clan or of the services, hides the row altogether.
    if (clanId.empty()) {
      if (shown) shown->set_OwnClanRowVisible(false);
      row->SetActive(false);
    } else {
      // The clan's own row is wanted only when the list does not already hold it. The services are
      // certain to be there in this branch, since the id came from them.
      if (shown) shown->set_OwnClanRowVisible(!FindById(clans, clanId));
      SetChildText(row, kCaptionPath, Localizer::Get(kCaptionTerm));
      SetChildText(row, kPointsPath, "");
      SetChildText(row, kValuePath, "");
      SetChildText(row, kNamePath, services->clanName);
      const Ref<Transform> name = row->transform()->Find(kNamePath);
      if (const Ref<UITexture> logo = name ? name->GetComponentInChildren<UITexture>(true) : nullptr)
        SetTextureFromBase64(logo, services->clanLogo);
    }
  }

  // All fills must end before the flag is cleared, or the next build could replace the lists under
  // them.
  co_await leagueFill;
  co_await clansFill;
  co_await topFill;
}

// Changes the player's entry in the friends list in place, without a rebuild; a row takes up the
// new values when it is next bound.
void LeaderboardsController::RefreshOwnEntry() {
  if (!OnlineServices::Instance) return;
  for (const LeaderboardEntryPtr& entry : friendsEntries) {
    if (!entry || entry->get_Id() != OnlineServices::Instance->AccountId) continue;
    entry->set_Nickname(ProfileWindow::GetNickname());
    entry->set_ClanName(OnlineServices::Instance->clanName);
  }
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr char kNoAccountMessage[] = "The leaderboards are asked for before the player has an account";
constexpr char kRequestTimeFormat[] = "s";
constexpr double kLongestWaitSeconds = 3600;
// Marks the last reply as old enough that the next request goes out at once.
constexpr double kInvalidatedHours = -2;

}  // namespace

std::string LeaderboardsController::FormatRequestTime(DateTime utc) {
  return utc.ToString(kRequestTimeFormat);
}

// Text that does not parse gives nothing, and RequestRoutine then sends without waiting.
std::optional<DateTime> LeaderboardsController::ParseRequestTime(const std::string& text) {
  return DateTime::TryParse(Text::Trim(text));
}

int LeaderboardsController::GetPlayerRank() {
  // Called for its effect alone, before the rank is read; the result is dropped.
  RankProgress::get_Instance();
  return RankProgress::get_CurrentRank();
}

// Before the first request, and after OnDestroy, this is a task that belongs to no request.
Task<std::string> LeaderboardsController::get_CurrentRequestTask() {
  return currentRequest ? currentRequest->task() : Task<std::string>();
}

// Replaces the running request. The old source is cancelled before the member is overwritten, so
// its routine stops at its next check.
void LeaderboardsController::ForceRefresh(const std::string& playerId) {
  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  if (!OnlineServices::Instance) return Log::Error("{}", kNoServiceMessage);
  if (currentRequest) currentRequest->TrySetCanceled();
  // With an interval of 15 minutes, a time two hours back puts the due moment 105 minutes in the
  // past, so the wait comes out at -6300 seconds and does not hold the request up.
  PlayerPrefs::SetString(get_RequestTimeKey(), FormatRequestTime(DateTime::UtcNow().AddHours(kInvalidatedHours)));
  currentRequest = TaskCompletionSource<std::string>();
  OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, *currentRequest));
}

// Settles the source it was given and not whatever currentRequest holds by then, as ForceRefresh
// may have put another there. It waits out the interval since the last good reply, sends, and on
// failure arranges the next attempt.
Routine LeaderboardsController::RequestRoutine(std::string playerId, TaskCompletionSource<std::string> source) {
  if (source.task().IsCanceled()) co_return;
  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  if (!OnlineServices::Instance) throw InvalidOperation(kNoServiceMessage);
  // Ends in a fault without another attempt, since asking again would not create an account.
  if (OnlineServices::Instance->AccountId.empty()) {
    Log::Warning("{}", kNoAccountMessage);
    source.TrySetException(InvalidOperation(kNoAccountMessage));
    co_return;
  }

  if (const std::optional<DateTime> requested = ParseRequestTime(PlayerPrefs::GetString(get_RequestTimeKey(), ""))) {
    const DateTime due = requested->AddMinutes(OnlineTuning::leaderboardRequestInterval);
    // Last reply at 12:00, an interval of 15 minutes and a clock at 12:05 give 600 seconds.
    double wait = (due - DateTime::UtcNow()).TotalSeconds();
    if (wait > kLongestWaitSeconds) wait = 0;  // The clock has been set back.
    co_await WaitForSeconds(static_cast<float>(wait));
  }

  // The source may have been cancelled during the wait, and then nothing must be sent.
  if (source.task().IsCanceled()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kLeaderboards)
                                    .WithLevelTier()
                                    .With(key::kRank, GetPlayerRank())
                                    .With(key::kLeague, OnlineLeague::get_LeagueNumber())
                                    .Post();
  if (request.WasSent()) {
    while (!request.isDone()) {
      // A cancelled request is abandoned and not tried again: whoever cancelled it has started
      // another or is shutting down.
      if (source.task().IsCanceled()) {
        request.Abandon();
        co_return;
      }
      co_await NextFrame();
    }
    const std::string reply = request.Reply();
    // An empty reply counts as a failure, even if the request itself succeeded.
    if (request.Succeeded() && !reply.empty()) {
      requestFailing = false;
      source.TrySetResult(reply);
      PlayerPrefs::SetString(get_CachedReplyKey(), reply);
      // Stamped on success only, so failed attempts do not lengthen the wait for the next one.
      PlayerPrefs::SetString(get_RequestTimeKey(), FormatRequestTime(DateTime::UtcNow()));
      co_return;
    }
    // The server may be down: that is no fault of the game's, and the screen says so.
    const std::string problem = request.WasAnswered() ? "The server refused the leaderboards: " + reply
                                                      : "The leaderboards could not be fetched: " + request.Problem();
    source.TrySetException(InvalidOperation(problem));
    Log::Warning("{}", problem);
  } else {
    source.TrySetException(InvalidOperation(ServerRequest::kNotSent));
  }

  requestFailing = true;
  // Put in place before the delay, so that ShowRoutine finds a pending request to wait for and not
  // the failed one.
  currentRequest = TaskCompletionSource<std::string>();
  // Held apart from the member: if ForceRefresh cancels this source during the delay, the routine
  // started below returns at its first line.
  const TaskCompletionSource<std::string> next = *currentRequest;
  co_await WaitForSeconds(OnlineTuning::leaderboardRetryDelay);
  // Each failed attempt starts a new routine in this way, without a limit, until one succeeds or
  // its source is cancelled.
  if (OnlineServices::Instance) OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, next));
}

}  // namespace quenzo
