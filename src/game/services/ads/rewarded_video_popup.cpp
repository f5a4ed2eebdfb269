/*
 * Runs the rewarded video popup as a state machine: initial, idle, loading, then showing or error,
 * and back to idle. Fire hands an event to the current state and, if that returns a new one, exits
 * the old and enters the new. Ad kit callbacks do not switch states themselves; they complete a
 * task that the state checks on the tick Update sends. In the editor no ad is requested, and a
 * timer plays the part of the video.
 */
#include "game/services/ads/rewarded_video_popup.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/build_edition.h"
#include "game/online/config/ads_config.h"

namespace quenzo {

QUENZO_REGISTER(RewardedVideoPopup);

const RequestResultArgs RequestResultArgs::Watched{RequestResultArgs::kWatched};
const RequestResultArgs RequestResultArgs::NotWatched{RequestResultArgs::kNotWatched};

namespace {

constexpr char kNoVideoMessage[] = "No video is available now";
constexpr char kTimeoutFormat[] = "No video came within {} seconds";
constexpr char kClosedMessage[] = "The video was closed";

float Now() {
  return Time::realtimeSinceStartup();
}

void WriteSuccessStamp() {
  PlayerPrefs::SetString(RewardedVideoPopup::kSuccessStampPrefKey, Clock::UtcNow().ToString("o"));
}

// The first inner error's message, else the error's own.
std::string MessageOf(const AnyTask& task) {
  return task.ErrorMessage();
}

}  // namespace

// The owner is held as a reference, so a null pointer has to be refused before it is dereferenced.
PopupState::PopupState(RewardedVideoPopup* owner) : owner(owner ? *owner : throw ArgumentError("owner is null")) {}

// ---- Initial and idle

std::unique_ptr<PopupState> PopupInitialState::HandleEvent(int) {
  // Any event leads to idle and is used up on the way. A Watch fired first on a new popup
  // therefore starts no loading; it must follow an earlier event, such as a tick.
  return std::make_unique<PopupIdleState>(&owner);
}

void PopupIdleState::Enter(PopupState* previous, int) {
  RewardedVideoPopup::Log("idle");
  const auto* showing = dynamic_cast<PopupShowingState*>(previous);
  // Fire keeps the previous state alive during Enter, so its result can still be read. Coming from
  // the initial or error state reports NotWatched, which means Closed is also raised when a new
  // popup first becomes idle.
  const bool watched = showing && showing->get_Result().IsCompletedSuccessfully();
  owner.Closed.Raise(watched ? RequestResultArgs::Watched : RequestResultArgs::NotWatched);
}

void PopupIdleState::Exit(PopupState*, int) {
  RewardedVideoPopup::Log("leaving idle");
  // Idle is left only for loading, so this comes before any ad has been found.
  owner.Started.Raise();
}

std::unique_ptr<PopupState> PopupIdleState::HandleEvent(int event) {
  if (event == kWatch) return std::make_unique<PopupLoadingState>(&owner);
  return nullptr;
}

// ---- Loading

PopupLoadingState::PopupLoadingState(RewardedVideoPopup* owner) : PopupState(owner), start(Now()) {}

// Covers a popup destroyed while loading, when Exit does not run. Unsubscribe clears its handles,
// so running it after Exit removes nothing twice.
PopupLoadingState::~PopupLoadingState() {
  Unsubscribe();
}

void PopupLoadingState::Enter(PopupState*, int) {
  RewardedVideoPopup::Log("loading");
  Show(owner.loadingObject, true);
  Show(owner.editorObject, Application::isEditor());
  start = Now();
  // The callbacks capture this source and not the state, so they hold no pointer to a state that
  // may be gone.
  const TaskCompletionSource<std::optional<KitAd>> source = completion;
  available = AdKit::AdAvailable().Add([source](const KitAd& ad) { source.TrySetResult(ad); });
  notAvailable = AdKit::AdNotAvailable().Add([source](int format) {
    if (format == static_cast<int>(AdFormat::RewardedVideo)) {
      source.TrySetResult(std::nullopt);
    } else {
      RewardedVideoPopup::Log(fmt::format("no ad of format {}", format));
    }
  });
  failed = AdKit::RequestFailed().Add(
      [source](const KitRequestError& error) { source.TrySetException(AdsError(error.message)); });
  // Requested only after all three subscriptions exist, so that an answer raised during the call
  // is not missed.
  if (!Application::isEditor()) AdKit::RequestRewardedVideo(false);
}

void PopupLoadingState::Unsubscribe() {
  if (available != Subscription{}) AdKit::AdAvailable().Remove(available);
  if (notAvailable != Subscription{}) AdKit::AdNotAvailable().Remove(notAvailable);
  if (failed != Subscription{}) AdKit::RequestFailed().Remove(failed);
  available = notAvailable = failed = {};
}

void PopupLoadingState::Exit(PopupState*, int) {
  RewardedVideoPopup::Log("loaded");
  Unsubscribe();
  Show(owner.editorObject, false);
  Show(owner.loadingObject, false);
}

std::unique_ptr<PopupState> PopupLoadingState::HandleEvent(int event) {
  const float elapsed = Now() - start;
  if (owner.progressSprite) {
    const float whole = std::floor(elapsed);
    // The fill rises in even seconds and falls in odd ones, flipping its direction each time: 2.25
    // seconds gives 0.25 inverted, 3.25 gives 0.75 not inverted.
    const bool even = static_cast<long>(whole) % 2 == 0;
    owner.progressSprite->set_invert(even);
    owner.progressSprite->set_fillAmount(std::clamp(even ? elapsed - whole : 1 - (elapsed - whole), 0.0f, 1.0f));
  }
  const Task<std::optional<KitAd>> task = completion.task();
  // In the editor a second Watch stands for a found ad. The empty result is picked up by the next
  // tick, which moves on to showing.
  if (event == kWatch && Application::isEditor()) {
    completion.TrySetResult(std::nullopt);
    return nullptr;
  }
  // Closing has no effect while loading; the state ends through an answer or the timeout.
  if (event != kTick) return nullptr;
  // The task is examined before the time limit, so an ad that has arrived by the last tick is
  // still shown.
  if (task.IsCompletedSuccessfully()) {
    const std::optional<KitAd> ad = task.Result();
    if (ad || Application::isEditor()) return std::make_unique<PopupShowingState>(&owner, ad);
    return std::make_unique<PopupErrorState>(&owner, kNoVideoMessage);
  }
  if (task.IsCompleted()) return std::make_unique<PopupErrorState>(&owner, MessageOf(task));
  if (elapsed >= RewardedVideoPopup::kLoadingSeconds) {
    // The 5 in the message is written apart from kLoadingSeconds, so changing the limit means
    // changing both.
    return std::make_unique<PopupErrorState>(&owner, fmt::format(kTimeoutFormat, 5));
  }
  return nullptr;
}

// ---- Showing

PopupShowingState::PopupShowingState(RewardedVideoPopup* owner, std::optional<KitAd> ad)
    : PopupState(owner), ad(std::move(ad)) {
  // The member is tested through this because the parameter of the same name has been moved from.
  // An absent ad is accepted only in the editor, which lets Enter dereference it elsewhere.
  if (!this->ad && !Application::isEditor()) throw ArgumentError("ad is null");
}

// The handler captures this, so the subscription must not outlive the state, even when the popup
// is destroyed without Exit.
PopupShowingState::~PopupShowingState() {
  if (finished != Subscription{}) AdKit::AdFinished().Remove(finished);
}

void PopupShowingState::Enter(PopupState*, int) {
  RewardedVideoPopup::Log("showing");
  Show(owner.playingObject, true);
  finished = AdKit::AdFinished().Add([this](const KitAdResult& outcome) { OnAdFinished(outcome); });
  const Task<std::string> task = result.task();
  // The wait can outlast both the state and the popup, so it captures the task and a reference
  // that is tested before use. Rewarded requires the kit's finished text, whereas Closed reports
  // Watched for any successful result. The two are raised by separate routes, so listeners should
  // not count on their order.
  const Ref<RewardedVideoPopup> popup(&owner);
  CoroutineHost::InvokeWhen([task] { return task.IsCompleted(); },
                            [task, popup] {
                              if (popup && task.IsCompletedSuccessfully() && task.Result() == AdKit::kFinishedText)
                                popup->Rewarded.Raise();
                            });
  if (Application::isEditor()) {
    const TaskCompletionSource<std::string> source = result;
    CoroutineHost::InvokeAfterRealtime(
        [source] {
          // A video closed within the 5 seconds has already completed the result, and must not
          // leave a success stamp.
          if (source.task().IsCompleted()) return;
          WriteSuccessStamp();
          source.TrySetResult(AdKit::kFinishedText);
        },
        5);
  } else {
    AdKit::ShowAd(*ad);
  }
}

void PopupShowingState::OnAdFinished(const KitAdResult& outcome) {
  AdKit::AdFinished().Remove(finished);
  finished = {};
  if (outcome.format != AdFormat::RewardedVideo) {
    RewardedVideoPopup::Log(fmt::format("an ad of format {} ended", static_cast<int>(outcome.format)));
    return;
  }
  // A failed result makes idle report NotWatched and keeps Rewarded from being raised.
  if (outcome.status != KitAdStatus::Shown) {
    result.TrySetException(AdsError(fmt::format("the video failed with status {}", static_cast<int>(outcome.status))));
    return;
  }
  WriteSuccessStamp();
  result.TrySetResult(outcome.message);
}

void PopupShowingState::Exit(PopupState*, int) {
  RewardedVideoPopup::Log("shown");
  if (finished != Subscription{}) AdKit::AdFinished().Remove(finished);
  finished = {};
  // Closing by the player also fails the result, so it is logged here too.
  if (result.task().IsFaulted()) Log::Warning("The rewarded video failed: {}", MessageOf(result.task()));
  Show(owner.playingObject, false);
}

// A close fails the result before leaving. If the video had already succeeded, the exception is
// refused and idle still reports Watched. That also makes it harmless for OnBackButton to deliver
// the close twice.
std::unique_ptr<PopupState> PopupShowingState::HandleEvent(int event) {
  if (event == kTick && result.task().IsCompleted()) return std::make_unique<PopupIdleState>(&owner);
  if (event == kClose) {
    result.TrySetException(AdsError(kClosedMessage));
    return std::make_unique<PopupIdleState>(&owner);
  }
  return nullptr;
}

// ---- Error

PopupErrorState::PopupErrorState(RewardedVideoPopup* owner, std::optional<std::string> message)
    : PopupState(owner), message(message.value_or("")) {}

// The message goes only to the log; the panel itself is just switched on. Ticks are ignored here,
// so it stays until a close.
void PopupErrorState::Enter(PopupState*, int) {
  RewardedVideoPopup::Log("error: " + message);
  Show(owner.errorObject, true);
}

void PopupErrorState::Exit(PopupState*, int) {
  RewardedVideoPopup::Log("error closed: " + message);
  Show(owner.errorObject, false);
}

std::unique_ptr<PopupState> PopupErrorState::HandleEvent(int event) {
  if (event == kClose) return std::make_unique<PopupIdleState>(&owner);
  return nullptr;
}

// ---- The popup

void RewardedVideoPopup::Describe(Schema<RewardedVideoPopup>& schema) {
  schema.Required("loadingObject", &RewardedVideoPopup::loadingObject)
      .Required("playingObject", &RewardedVideoPopup::playingObject)
      .Required("errorObject", &RewardedVideoPopup::errorObject)
      .Field("editorObject", &RewardedVideoPopup::editorObject)
      .Field("progressSprite", &RewardedVideoPopup::progressSprite)
      .Field("rootObject", &RewardedVideoPopup::rootObject)
      .Method("OnWatchClicked", &RewardedVideoPopup::OnWatchClicked)
      .Method("OnCloseClicked", &RewardedVideoPopup::OnCloseClicked);
}

void RewardedVideoPopup::Log(const std::string& text) {
  if (BuildEdition::get_IsTestBuild()) {
    // Qualified because plain Log means this class's own method here.
    quenzo::Log::Info("{}: {}", Application::isEditor() ? "<b>RewardedVideoPopup</b>" : "RewardedVideoPopup", text);
  }
}

// The first call creates the state, so get_State may be used only after one. The state is replaced
// after Exit and Enter have both run, so a listener that calls Fire from Started or Closed still
// reaches the state being left.
void RewardedVideoPopup::Fire(int event) {
  if (!state) state = std::make_unique<PopupInitialState>(this);
  std::unique_ptr<PopupState> target = state->HandleEvent(event);
  if (!target) return;
  state->Exit(target.get(), event);
  target->Enter(state.get(), event);
  state = std::move(target);
}

void RewardedVideoPopup::OnEnable() {
  RefreshBackKey();
}

void RewardedVideoPopup::OnDisable() {
  backHandle = {};
}

// The back key goes to the screen registered last: the popup holds it only while it shows, or it would take the key
// from the screens under it.
void RewardedVideoPopup::RefreshBackKey() {
  // Without a rootObject the popup counts as shown whenever this runs, and so holds the back key.
  const bool shown = !rootObject || rootObject->activeSelf();
  if (shown && !backHandle) {
    backHandle =
        BackButtonStack::get_Instance()->Register(this, &RewardedVideoPopup::OnBackButton, "RewardedVideoPopup");
  } else if (!shown && backHandle) {
    backHandle.Dispose();
  }
}

void RewardedVideoPopup::Update() {
  if (rootObject) {
    const auto shown = [](const Ref<GameObject>& object) { return object && object->activeInHierarchy(); };
    rootObject->SetActive(shown(loadingObject) || shown(playingObject) || shown(errorObject));
  }
  // Drives the loading timeout and the checks for finished tasks, and takes a new popup from
  // initial to idle.
  Fire(PopupState::kTick);
  RefreshBackKey();
}

void RewardedVideoPopup::OnBackButton() {
  if (!state) state = std::make_unique<PopupInitialState>(this);
  // Idle and loading offer no target for a close, so the back key does nothing in them.
  if (state->HandleEvent(PopupState::kClose)) {
    // Asked twice: HandleEvent made a target that is thrown away, and Fire makes it again.
    Fire(PopupState::kClose);
  }
}

}  // namespace quenzo
