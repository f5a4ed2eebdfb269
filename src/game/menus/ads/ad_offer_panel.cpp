/*
 * Mirrors the ad scheduler's state in the panel's objects, labels and bar. While enabled, the
 * panel listens to the scheduler's state changes, and ShowState switches the objects once for each
 * new state. Update then handles what moves within a state: the bar while a video loads, and the
 * countdown while the scheduler waits. The reward's currency decides which of the two looks is
 * shown and receives the countdown.
 */
#include "game/menus/ads/ad_offer_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/services/ads/ad_scheduler.h"

namespace quenzo {
namespace {

// The countdown shows whole seconds, so it need not be written each frame; at 60 frames a second
// this is six updates a second.
constexpr int kCountdownFrames = 10;

bool OffersGems() {
  return AdScheduler::GetRewardCurrency() == GemsCurrency::GemsKey;
}

}  // namespace

QUENZO_REGISTER(PanelRefs);
QUENZO_REGISTER(AdOfferPanel);

void PanelRefs::Describe(Schema<PanelRefs>& schema) {
  schema.Field("readyObject", &PanelRefs::readyObject).Field("countdownLabel", &PanelRefs::countdownLabel);
}

void AdOfferPanel::Describe(Schema<AdOfferPanel>& schema) {
  schema.Field("idleObject", &AdOfferPanel::idleObject)
      .Field("busyObject", &AdOfferPanel::busyObject)
      .Field("coinOfferLook", &AdOfferPanel::coinOfferLook)
      .Field("gemOfferLook", &AdOfferPanel::gemOfferLook)
      .Field("stateObjects", &AdOfferPanel::stateObjects)
      .Field("debugButton", &AdOfferPanel::debugButton)
      .Field("waitingBar", &AdOfferPanel::waitingBar)
      .Field("rewardLabelRoots", &AdOfferPanel::rewardLabelRoots);
}

void AdOfferPanel::Start() {
  if (debugButton) {
    debugButton->SetActive(Application::isEditor() || (BuildEdition::get_IsTestBuild() &&
                                                       PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore));
  }
}

void AdOfferPanel::OnEnable() {
  const Ref<AdScheduler> scheduler = AdScheduler::get_Instance();
  if (!scheduler) return;
  scheduler->StateChanged.Add(this, &AdOfferPanel::OnSchedulerState);
  // The event reports changes alone, so the present state has to be fetched here, including any
  // change missed while the panel was disabled.
  ShowState(scheduler->get_State());
}

void AdOfferPanel::OnDisable() {
  if (const Ref<AdScheduler> scheduler = AdScheduler::get_Instance()) {
    scheduler->StateChanged.Remove(this, &AdOfferPanel::OnSchedulerState);
  }
  // Without this, ShowState would take an unchanged state for one already shown when the panel is
  // enabled again, and would skip the refresh.
  currentState = nullptr;
}

void AdOfferPanel::OnSchedulerState(const std::shared_ptr<VideoState>& next, const std::shared_ptr<VideoState>&) {
  ShowState(next);
}

Ref<PanelRefs> AdOfferPanel::CurrentView() const {
  return OffersGems() ? gemOfferLook : coinOfferLook;
}

// The panel's objects follow the kind of state: idle, waiting, preparing, showing.
void AdOfferPanel::ShowState(std::shared_ptr<VideoState> state) {
  // Compares the objects, not their kinds: a new waiting state after another waiting state is
  // shown afresh.
  if (!state || state == currentState) return;
  const auto* waiting = dynamic_cast<const VideoWaitingState*>(state.get());
  const bool preparing = dynamic_cast<const VideoLoadingState*>(state.get()) != nullptr;
  const bool idle = dynamic_cast<const VideoIdleState*>(state.get()) != nullptr;
  const bool showing = dynamic_cast<const VideoShowingState*>(state.get()) != nullptr;
  if (AdScheduler::get_Instance()) {
    if (waiting) {
      const TimeSpan remaining = waiting->get_TimeLeft();
      // Written at once, so that the panel doesn't show an old time until Update's next countdown
      // frame.
      SetCountdown(remaining.TotalSeconds() <= 0, remaining);
    } else {
      SetReady(false);
    }
    ShowRewardText(waiting != nullptr);
  }
  if (idleObject) idleObject->SetActive(idle);
  if (busyObject) busyObject->SetActive(preparing);
  // Without a scheduler the coin look is the one shown.
  const bool second = AdScheduler::get_Instance() && OffersGems();
  if (coinOfferLook) coinOfferLook->gameObject()->SetActive(!second);
  if (gemOfferLook) gemOfferLook->gameObject()->SetActive(second);
  // The order has to match that of stateObjects. A shorter list in the scene is allowed, and
  // surplus entries are left alone.
  const std::array<bool, 4> kinds = {idle, waiting != nullptr, preparing, showing};
  for (size_t i = 0; i < stateObjects.size() && i < kinds.size(); ++i) {
    if (stateObjects[i]) stateObjects[i]->SetActive(kinds[i]);
  }
  currentState = std::move(state);
}

std::string AdOfferPanel::FormatCountdown(TimeSpan remaining) {
  // Rounds down and stops at zero: 3725.9 seconds become 3725 and read "1:02:05", while -3 reads
  // "00:00". Half a second left also reads "00:00", although the video does not count as ready
  // yet.
  const int64_t total = std::max<int64_t>(0, static_cast<int64_t>(std::floor(remaining.TotalSeconds())));
  const int64_t hours = total / 3600;
  const int64_t minutes = total / 60 % 60;
  const int64_t seconds = total % 60;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void AdOfferPanel::SetCountdown(bool ready, TimeSpan remaining) {
  if (!AdScheduler::get_Instance()) return;
  const Ref<PanelRefs> view = CurrentView();
  if (!view) {
    Log::Warning("The video offer's panel has no look for its reward");
    return;
  }
  // Raised on each call, whether or not the value has changed, so listeners hear it repeatedly
  // during a wait.
  view->onReadyChanged.Raise(ready);
  if (view->readyObject) view->readyObject->SetActive(ready);
  if (!view->countdownLabel) return;
  // Switching the parent hides the whole countdown, not just the one widget. The text is left as
  // it was when the video is ready.
  view->countdownLabel->transform()->parent()->gameObject()->SetActive(!ready);
  if (ready) return;
  const std::string text = FormatCountdown(remaining);
  for (const Ref<UILabel>& label : FindLabels(view->countdownLabel)) {
    label->set_text(text);
  }
}

void AdOfferPanel::ShowRewardText(bool show) {
  // False leaves the labels with their last text; it does not clear or hide them.
  if (!show) return;
  const std::string text = Localizer::Get(kOfferTerm);
  const int amount = AdScheduler::GetRewardAmount();
  // For an amount of 5, gems add " +5" to the text and coins add " 5".
  const std::string suffix = OffersGems() ? fmt::format(" +{}", amount) : fmt::format(" {}", amount);
  for (const Ref<Component>& root : rewardLabelRoots) {
    if (!root) continue;
    // Inactive labels are included, so a look that is switched on later already has the right
    // text.
    for (const Ref<UILabel>& label : root->GetComponentsInChildren<UILabel>(true)) {
      label->set_text(text + suffix);
    }
  }
}

std::vector<Ref<UILabel>> AdOfferPanel::FindLabels(const Ref<Component>& widget) {
  std::vector<Ref<UILabel>> labels;
  labels.reserve(3);
  for (const Ref<UILabel>& label : widget->GetComponentsInChildren<UILabel>(true)) {
    labels.push_back(label);
  }
  return labels;
}

// The bar fills from one end during even seconds and empties towards the other during odd ones.
void AdOfferPanel::Update() {
  const std::shared_ptr<VideoState>& state = currentState;
  if (const auto* preparing = dynamic_cast<const VideoLoadingState*>(state.get())) {
    if (Application::isEditor() && Input::GetKeyUp(KeyCode::S)) {
      if (const Ref<AdScheduler> scheduler = AdScheduler::get_Instance()) scheduler->ShowVideo();
    }
    if (waitingBar) {
      // Real time since the loading began. At 2.3 seconds the whole part is even, so the bar is
      // inverted and 0.3 full; at 3.3 it is not inverted and 0.7 full. The direction flips when
      // the bar is full or empty, so the movement has no jump.
      const float elapsed = Time::realtimeSinceStartup() - preparing->get_StartTime();
      const float whole = std::floor(elapsed);
      const bool inverted = static_cast<int64_t>(whole) % 2 == 0;
      waitingBar->set_invert(inverted);
      waitingBar->set_fillAmount(std::clamp(inverted ? elapsed - whole : 1 - (elapsed - whole), 0.0f, 1.0f));
    }
  } else if (const auto* waiting = dynamic_cast<const VideoWaitingState*>(state.get())) {
    // Readiness is worked out anew from the time left, so the ready mark appears without a change
    // of state.
    if (Time::frameCount() % kCountdownFrames == 0) {
      const TimeSpan remaining = waiting->get_TimeLeft();
      SetCountdown(remaining.TotalSeconds() <= 0, remaining);
    }
  }
}

}  // namespace quenzo
