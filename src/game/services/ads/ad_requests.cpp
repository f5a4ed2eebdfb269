/*
 * Carries one interstitial from the request to the end of its task. RequestInterstitial subscribes
 * to three kit events and holds a shared pointer to its own object; the first event that concerns
 * it removes all three subscriptions and then shows the ad, skips it or fails the task. During a
 * show the object is the kit's callback, and OnAdFinished completes the task. Dropping keepAlive
 * may destroy the object, so it comes last on these paths.
 */
#include "game/services/ads/ad_requests.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/online/config/ads_config.h"
#include "game/services/ads/offers_helper.h"

namespace quenzo {
namespace {

bool IsSimulated() {
  return Application::isEditor() || PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore;
}

void Diagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Ads: {}", text);
}

}  // namespace

void AdRequests::RequestInterstitial() {
  Diagnostic("an interstitial is requested");
  // The object must already belong to a shared pointer, otherwise shared_from_this throws.
  keepAlive = shared_from_this();
  // The handlers hold a weak pointer, so a subscription alone does not keep the request alive. The
  // lock inside a handler holds the object until the handler returns, even if keepAlive is dropped
  // on the way.
  std::weak_ptr<AdRequests> self = keepAlive;
  available = AdKit::AdAvailable().Add([self](const KitAd& ad) {
    if (auto request = self.lock()) request->OnAdAvailable(ad);
  });
  notAvailable = AdKit::AdNotAvailable().Add([self](int format) {
    if (auto request = self.lock()) request->OnAdNotAvailable(format);
  });
  failed = AdKit::RequestFailed().Add([self](const KitRequestError& error) {
    if (auto request = self.lock()) request->OnRequestFailed(error);
  });
  // The kit is not asked here. A delayed call reports a missing ad through the ordinary handler,
  // so the caller's task fails just as it would after a real miss.
  if (IsSimulated()) {
    CoroutineHost::InvokeAfterRealtime(
        [self] {
          if (auto request = self.lock()) request->OnAdNotAvailable(static_cast<int>(AdFormat::Interstitial));
        },
        1);
    return;
  }
  AdKit::RequestInterstitial();
}

void AdRequests::Unsubscribe() {
  AdKit::AdAvailable().Remove(available);
  AdKit::AdNotAvailable().Remove(notAvailable);
  AdKit::RequestFailed().Remove(failed);
}

void AdRequests::Dispose() {
  if (disposed) return;
  Unsubscribe();
  // The hook of the subclass, run at most once thanks to the flag tested above.
  Dispose(true);
  disposed = true;
  keepAlive.reset();
}

void AdRequests::OnAdAvailable(const KitAd& ad) {
  // Rewarded videos use the same kit events, so an ad of another format is passed over and the
  // subscriptions stay.
  if (disposed || ad.format != AdFormat::Interstitial) return;
  // Done before the show, so a second available event cannot start another one.
  Unsubscribe();
  Diagnostic(fmt::format("an interstitial is available at {}", ad.placement));
  if (const std::string reason = GetSkipReason(); !reason.empty()) {
    Diagnostic("it is skipped: " + reason);
    keepAlive.reset();
    return;
  }
  Log::Info("Showing an interstitial");
  // The time and the day's counter are written before the show begins, so they stand even if it
  // ends aborted or with an error.
  PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), Clock::UtcNow().ToString("o"));
  OffersHelper::get_Instance().IncrementTodayCounter();
  if (IsSimulated()) {
    std::weak_ptr<AdRequests> self = weak_from_this();
    CoroutineHost::InvokeAfterRealtime(
        [self] {
          if (auto request = self.lock()) {
            request->completion.TrySetException(NotSupported("interstitials are not shown here"));
            request->keepAlive.reset();
          }
        },
        1);
    return;
  }
  AdKit::ShowAd(ad, this);
}

void AdRequests::OnAdNotAvailable(int format) {
  // The event carries the format as a plain number, hence the cast before comparing.
  if (disposed || format != static_cast<int>(AdFormat::Interstitial)) return;
  Unsubscribe();
  Diagnostic("no interstitial is available");
  completion.TrySetException(AdsError("no interstitial is available"));
  keepAlive.reset();
}

void AdRequests::OnRequestFailed(const KitRequestError& error) {
  if (disposed) return;
  Unsubscribe();
  Diagnostic("the request failed: " + error.message);
  completion.TrySetException(AdsError(error.message));
  keepAlive.reset();
}

void AdRequests::OnAdStarted(const KitAd&) {
  Diagnostic("the interstitial started");
}

void AdRequests::OnAdFinished(const KitAdResult& result) {
  // A result that comes after Dispose is dropped, and the task is left alone.
  if (disposed) return;
  Diagnostic(fmt::format("the interstitial ended with status {}: {}", static_cast<int>(result.status), result.message));
  completion.TrySetResult(result);
  keepAlive.reset();
}

}  // namespace quenzo
