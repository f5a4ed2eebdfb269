/*
 * Requests interstitials from the kit ahead of time, shows one on demand and counts the day's
 * shows in the player preferences. The kit answers through events, so two small self-owning
 * objects turn those events into tasks: one for a request, one for the end of a show. A show takes
 * a task from `pendingRequests`, waits for its ad if necessary, and passes the kit's result to the
 * caller. Two further methods send user properties to the kit.
 */
#include "game/services/ads/offers_helper.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/ads_config.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Silent outside test builds; warnings go straight to `Log::Warning` and so appear in every build.
void Diagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Ads: {}", text);
}

// The day is a UTC day, so the counter turns over at midnight UTC and not at the player's local
// midnight.
std::string Today() {
  return AdScheduler::DateText(Clock::UtcNow());
}

// One pre-request: the three handlers complete its task once, then go.
struct PreRequest : std::enable_shared_from_this<PreRequest> {
  TaskCompletionSource<KitAd> completion;
  Subscription available{};
  Subscription notAvailable{};
  Subscription failed{};
  // A reference to itself: the handlers capture a bare `this`, and the caller keeps only the task,
  // so this alone holds the object until an event arrives.
  std::shared_ptr<PreRequest> keepAlive;

  void Subscribe() {
    keepAlive = shared_from_this();
    available = AdKit::AdAvailable().Add([this](const KitAd& ad) {
      Diagnostic("an ad is available for the connect screen");
      completion.TrySetResult(ad);
      Finish();
    });
    notAvailable = AdKit::AdNotAvailable().Add([this](int format) {
      Diagnostic("no ad is available for the connect screen");
      completion.TrySetException(AdsError(fmt::format("no ad of format {} is available", format)));
      Finish();
    });
    failed = AdKit::RequestFailed().Add([this](const KitRequestError& error) {
      Diagnostic("the connect screen's request failed");
      completion.TrySetException(AdsError(error.message));
      Finish();
    });
  }

  // Removes all three handlers whichever one fired, so a later event can't reach this request. The
  // reset must stay last: it may release the final reference and destroy the object.
  void Finish() {
    AdKit::AdAvailable().Remove(available);
    AdKit::AdNotAvailable().Remove(notAvailable);
    AdKit::RequestFailed().Remove(failed);
    keepAlive.reset();
  }
};

// Waits for the end of one interstitial shown by `OffersHelper::ShowInterstitial`.
struct ShowWatch : std::enable_shared_from_this<ShowWatch> {
  TaskCompletionSource<KitAdResult> completion;
  Subscription finished{};
  std::shared_ptr<ShowWatch> keepAlive;

  void Subscribe() {
    keepAlive = shared_from_this();
    finished = AdKit::AdFinished().Add([this](const KitAdResult& result) {
      const std::string description =
          fmt::format("interstitial of format {} ended with status {}: {}", static_cast<int>(result.format),
                      static_cast<int>(result.status), result.message);
      if (result.status == KitAdStatus::Failed) {
        Log::Warning("Ads: {}", description);
      } else {
        Diagnostic(description);
      }
      AdKit::AdFinished().Remove(finished);
      // A failed show also completes with a result, not an exception, so callers have to look at
      // its status.
      if (!completion.TrySetResult(result)) Log::Warning("Ads: the interstitial had already ended");
      keepAlive.reset();
    });
  }
};

}  // namespace

OffersHelper& OffersHelper::get_Instance() {
  static OffersHelper instance;
  return instance;
}

Task<KitAd> OffersHelper::RequestInterstitial(const std::string& placement) {
  auto request = std::make_shared<PreRequest>();
  // Handlers go in before the kit is asked, so an answer raised during the call is not missed.
  request->Subscribe();
  const Task<KitAd> task = request->completion.task();
  AdKit::RequestInterstitial();
  Diagnostic("an interstitial is requested ahead for " + placement);
  // In the editor the caller gets a faulted task, unless a handler has already completed it.
  if (Application::isEditor()) {
    request->completion.TrySetException(NotSupported("interstitials are not requested in the editor"));
    request->Finish();
  }
  return task;
}

Task<KitAdResult> OffersHelper::ShowInterstitial(const JsonObject&, const std::string& placement) {
  Diagnostic("an interstitial is asked for at " + placement);
  if (pendingRequests.empty()) {
    Log::Warning("Ads: no interstitial was requested ahead");
    const TaskCompletionSource<KitAdResult> failed;
    failed.SetException(AdsError("no interstitial was requested ahead"));
    return failed.task();
  }
  Diagnostic(fmt::format("{} interstitials are waiting", pendingRequests.size()));
  // The first loaded ad wins; failing that, the first request still running. With failed, running,
  // loaded in the list, the third is chosen; without the third, the second is, and the show waits
  // for it.
  auto chosen = pendingRequests.end();
  auto running = pendingRequests.end();
  for (auto entry = pendingRequests.begin(); entry != pendingRequests.end(); ++entry) {
    if (entry->IsFaulted() || entry->IsCanceled()) continue;
    if (entry->IsCompletedSuccessfully()) {
      chosen = entry;
      break;
    }
    if (running == pendingRequests.end()) running = entry;
  }
  if (chosen == pendingRequests.end()) chosen = running;
  if (chosen == pendingRequests.end()) {
    const std::string text = fmt::format("Ads: none of the {} interstitials is usable", pendingRequests.size());
    Log::Warning("{}", text);
    const TaskCompletionSource<KitAdResult> failed;
    failed.SetException(AdsError(text));
    return failed.task();
  }

  const TaskCompletionSource<KitAdResult> show;
  const Task<KitAd> task = *chosen;
  // Runs once the chosen request ends, which may be long after this method returned. A request
  // that fails by then faults the show's task.
  task.ContinueWith([show, task](Task<KitAd> done) {
    if (!done.IsCompletedSuccessfully()) {
      const std::string text = "The interstitial could not be loaded: " + done.ErrorMessage();
      Log::Warning("Ads: {}", text);
      show.TrySetException(AdsError(text));
      return;
    }
    const KitAd ad = done.Result();
    Diagnostic(fmt::format("showing an interstitial of format {} at {}", static_cast<int>(ad.format), ad.placement));
    auto watch = std::make_shared<ShowWatch>();
    watch->completion = show;
    // Must precede `ShowAd`, or an end reported at once would be lost.
    watch->Subscribe();
    PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), Clock::UtcNow().ToString("o"));
    OffersHelper& helper = get_Instance();
    // Counted before the show, so one that ends as failed still counts.
    helper.IncrementTodayCounter();
    AdKit::ShowAd(ad);
    // Removes by value, since the list may have changed while the request was running.
    helper.pendingRequests.remove(task);
  });
  return show.task();
}

// No entry for today, or one that doesn't convert to a number, counts as 0.
int OffersHelper::GetTodayCount() {
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(kTodayCountPrefKey));
  const JsonValue* today = stored.Find(Today());
  if (!today) return 0;
  try {
    return today->ToInt();
  } catch (const std::exception&) {
    return 0;
  }
}

void OffersHelper::IncrementTodayCounter() {
  const std::string today = Today();
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(kTodayCountPrefKey));
  int count = 1;
  if (const JsonValue* value = stored.Find(today)) {
    try {
      count = value->ToInt() + 1;
    } catch (const std::exception&) {
      count = 1;
    }
  }
  // The new object replaces the stored one and holds today alone, so old days don't pile up. A
  // stored 3 becomes 4 on the same day; the next day's first show writes 1 and drops the 4.
  PlayerPrefs::SetString(kTodayCountPrefKey, Json::Serialize(JsonObject{{today, JsonValue(count)}}));
}

void OffersHelper::PutUserProperty(const std::string& key, const std::string& value) {
  AdKit::PutUserProperty(key, value);
}

void OffersHelper::SetPurchaseProperty(const std::string& text) {
  PutUserProperty(kPurchaseProperty, text.empty() ? kPurchasePlaceholder : text);
}

void OffersHelper::RefreshPurchaseProperty() {
  // A number's text is never empty, so a count of zero is sent as "0" and not as the placeholder.
  SetPurchaseProperty(std::to_string(Storage::GetInt(StoreManager::kPurchaseCountKey, true)));
}

}  // namespace quenzo
