/*
 * Decides whether a free reward box may be offered for a video, and runs the offer from the
 * indicator to the grant. The static checks combine the reward box, the configuration and the
 * stamp of the last video; RefreshIndicator applies their answer each frame. A click opens the
 * video popup, whose events come back here: the start raises the busy marker, the close lowers it,
 * and the reward adds the box. The popup is made once and kept, with its handlers attached until
 * Unsubscribe.
 */
#include "game/progression/rewards/free_box_indicator.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/sections/free_box_interval_section.h"
#include "game/progression/rewards/reward_box.h"
#include "game/services/ads/rewarded_video_popup.h"

namespace quenzo {

QUENZO_REGISTER(FreeBoxIndicator);

void FreeBoxIndicator::Describe(Schema<FreeBoxIndicator>& schema) {
  schema.Required("requesterParent", &FreeBoxIndicator::requesterParent)
      .Required("indicator", &FreeBoxIndicator::indicator)
      .Required("busyMarker", &FreeBoxIndicator::busyMarker)
      .Method("OnIndicatorClicked", &FreeBoxIndicator::OnIndicatorClicked);
}

// ---- When the free box is on offer.

bool FreeBoxIndicator::IsFreeBoxAvailable() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  // A box that can already be opened holds back the offer, as does having no reward box to receive
  // one.
  if (!box || box->CanOpenAny()) return false;
  const std::string reason = GetBlockReason();
  if (reason.empty()) return true;
  if (Application::isEditor()) {
    Log::Debug("Free box blocked (editor): {}", reason);
  } else {
    Log::Debug("Free box blocked: {}", reason);
  }
  return false;
}

// The checks run from the general to the particular, and the first that fails gives the reason.
// The section is tested before anything is asked of it, and the variant is chosen before the
// interval, which depends on it.
std::string FreeBoxIndicator::GetBlockReason() {
  // Holding the shared pointer keeps this configuration alive until the checks are done.
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  if (!config) return "No configuration has arrived";
  const std::shared_ptr<const FreeBoxIntervalSection>& section = config->get_Ads().RewardBoxSection;
  if (!section) return kNoSectionReason;
  if (std::string reason = ConfigStore::GetStatusText(*config); !reason.empty()) return reason;
  const std::string variant = ConfigStore::SelectVariant(*config);
  if (std::string reason = section->GetUnavailableReason(variant); !reason.empty()) return reason;
  const double interval = section->GetInterval(variant);
  const double elapsed = MinutesSinceLastFreeBox();
  // With an interval of 30 minutes, 12.5 elapsed minutes block the box, while exactly 30 allow it.
  if (interval > elapsed) {
    return fmt::format("{}: {:.1f} of {:.1f} minutes have passed", section->Name, elapsed, interval);
  }
  return "";
}

// The popup writes the stamp in UTC, so it is measured against UTC: local time would shift it by the zone's offset.
double FreeBoxIndicator::MinutesSinceLastFreeBox() {
  const std::string stamp = PlayerPrefs::GetString(RewardedVideoPopup::kSuccessStampPrefKey);
  const std::optional<DateTime> last = stamp.empty() ? std::nullopt : DateTime::TryParse(stamp);
  // An empty or unreadable stamp counts as no video yet, and the huge value outlasts any ordinary
  // interval.
  if (!last) return std::numeric_limits<float>::max();
  // Only a stamp marked as local is converted; one of any other kind is taken to be in UTC
  // already.
  const DateTime utc = last->Kind() == DateTimeKind::Local ? last->ToUniversalTime() : *last;
  return (Clock::UtcNow() - utc).TotalMinutes();
}

void FreeBoxIndicator::GrantFreeBox() {
  if (Application::isEditor()) Log::Info("A free reward box for a video");
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (!box) return Log::Warning("A free reward box was earned with no reward box to take it");
  box->AddBox();
  box->Refresh();
}

// ---- The video popup.

Ref<RewardedVideoPopup> FreeBoxIndicator::GetRequester() {
  // Later calls return the same popup, so its handlers are attached only once.
  if (requester) return requester;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(RewardedVideoPopup::kPrefab);
  if (!prefab) {
    Log::Warning("The video popup '{}' is missing", RewardedVideoPopup::kPrefab);
    return nullptr;
  }
  const Ref<GameObject> clone = Instantiate(prefab);
  requester = clone ? clone->GetComponent<RewardedVideoPopup>() : nullptr;
  if (!requester) {
    Log::Warning("The video popup could not be made");
    return nullptr;
  }
  // The parent is set first because the position and scale that follow are relative to it.
  clone->transform()->SetParent(requesterParent->transform());
  clone->transform()->set_localPosition(Vector3::zero);
  clone->transform()->set_localScale(Vector3::one);
  requester->Closed.Add(this, &FreeBoxIndicator::OnAdFinished);
  requester->Started.Add(this, &FreeBoxIndicator::OnVideoStarted);
  requester->Rewarded.Add(this, &FreeBoxIndicator::OnRewarded);
  return requester;
}

// Must mirror the subscriptions in GetRequester: a handler left on the popup could be called after
// this object is gone.
void FreeBoxIndicator::Unsubscribe() {
  if (!requester) return;
  requester->Closed.Remove(this, &FreeBoxIndicator::OnAdFinished);
  requester->Started.Remove(this, &FreeBoxIndicator::OnVideoStarted);
  requester->Rewarded.Remove(this, &FreeBoxIndicator::OnRewarded);
}

void FreeBoxIndicator::OnDestroy() {
  Unsubscribe();
  // Another indicator may have become current in its Awake, and that one must stay.
  if (current.Get() == this) current = nullptr;
}

void FreeBoxIndicator::OnIndicatorClicked() {
  // Checked again at the click, since the answer may have changed after the last refresh; a
  // refusal only updates the indicator.
  if (!IsFreeBoxAvailable()) return RefreshIndicator();
  if (const Ref<RewardedVideoPopup> popup = GetRequester()) popup->Watch();
}

void FreeBoxIndicator::RefreshIndicator() {
  // The marker's own active state is the record that a video is running, so there is no separate
  // flag to keep in step.
  const bool available = IsFreeBoxAvailable() && !busyMarker->activeSelf();
  // Made ahead of the first tap, so that it is ready for the tap.
  if (available && !requester) GetRequester();
  // Set only on a change, as this runs every frame.
  if (indicator->activeSelf() != available) indicator->SetActive(available);
}

// Nothing signals that the interval has run out, so polling is what brings the indicator back.
void FreeBoxIndicator::Update() {
  RefreshIndicator();
}

void FreeBoxIndicator::OnAdStarted(bool started) {
  if (Application::isEditor()) Log::Info("Free box video started: {}", started);
  busyMarker->SetActive(true);
  RefreshIndicator();
}

// Lowers the marker whatever the outcome. The box does not depend on the status here: it comes
// from OnRewarded alone.
void FreeBoxIndicator::OnAdFinished(const RequestResultArgs& outcome) {
  if (Application::isEditor())
    Log::Info("Free box video over, watched: {}", outcome.status == RequestResultArgs::kWatched);
  busyMarker->SetActive(false);
  RefreshIndicator();
}

void FreeBoxIndicator::OnRewarded() {
  GrantFreeBox();
  // The new box may now be ready to open, which ends the offer at once.
  RefreshIndicator();
}

}  // namespace quenzo
