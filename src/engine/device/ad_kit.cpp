/*
 * Imitates an ad service with one shared state, some posted work and a system dialog. A request
 * reads the fill setting and posts its answer to the main thread, where one of the global events
 * is raised. Showing an ad counts it, logs it and opens a dialog, and closing that dialog reports
 * the result. The callback given to ShowAd hears of the end before the listeners of AdFinished do.
 */
#include "engine/device/ad_kit.h"

#include <map>

#include "engine/base/errors.h"
#include "engine/base/main_thread.h"
#include "engine/device/analytics_log.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"

namespace quenzo {
namespace {

// Shared by all the static methods of AdKit and kept until the program ends, so counts, properties
// and event listeners carry over from one ad to the next.
struct KitState {
  bool started = false;
  int nextId = 1;
  OrderedMap<std::string, std::string> properties;
  std::map<AdFormat, int> shown;
  Event<KitAd> adAvailable;
  Event<int> adNotAvailable;
  Event<KitRequestError> requestFailed;
  Event<KitAdResult> adFinished;
};

// Built on first use, so code that runs during start-up can already reach the events.
KitState& Kit() {
  static KitState state;
  return state;
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::OfferWall:
      return "offer wall";
    case AdFormat::RewardedVideo:
      return "rewarded video";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Banner:
      return "banner";
  }
  return "ad";
}

// The setting is read at the time of the request and copied into the posted work, so changing it
// later does not alter an answer under way. Any value other than "never", "none" or "fail" counts
// as an ad.
void Request(AdFormat format) {
  const std::string fill = Settings::GetString(AdKit::kFillSetting, "ad");
  if (fill == "never") return;
  MainThread::Post([format, fill] {
    if (fill == "none") {
      Kit().adNotAvailable.Raise(static_cast<int>(format));
    } else if (fill == "fail") {
      Kit().requestFailed.Raise(KitRequestError{"the local ad kit was told to fail"});
    } else {
      Kit().adAvailable.Raise(KitAd{format, "local", Kit().nextId++});
    }
  });
}

}  // namespace

void AdKit::Start(const std::string& applicationId, const std::string&, const std::string& userId,
                  const OrderedMap<std::string, std::string>& parameters, std::optional<bool>) {
  // Checked first, so a refused start writes no log line and leaves the kit unstarted.
  if (applicationId.empty()) throw ArgumentError("the ad kit needs an application id");
  JsonObject values{{"applicationId", JsonValue(applicationId)}, {"userId", JsonValue(userId)}};
  for (const auto& [key, value] : parameters)
    values.emplace(key, JsonValue(value));
  AnalyticsLog::Write("adKit", "start", JsonValue(std::move(values)));
  Kit().started = true;
}

bool AdKit::IsStarted() {
  return Kit().started;
}

void AdKit::SetLogging(int) {}

void AdKit::PutUserProperty(const std::string& key, const std::string& value) {
  Kit().properties[key] = value;
}

// Refers to the live map, so properties put later show up through the same reference.
const OrderedMap<std::string, std::string>& AdKit::UserProperties() {
  return Kit().properties;
}

void AdKit::RequestRewardedVideo(bool) {
  Request(AdFormat::RewardedVideo);
}

void AdKit::RequestInterstitial() {
  Request(AdFormat::Interstitial);
}

void AdKit::ShowAd(const KitAd& ad, KitAdCallback* callback) {
  // A format not shown before starts at 0, so its first ad makes the count 1.
  ++Kit().shown[ad.format];
  AnalyticsLog::Write("adKit", "show", JsonObject{{"format", JsonValue(FormatName(ad.format))}});
  if (callback) callback->OnAdStarted(ad);
  const bool rewarded = ad.format == AdFormat::RewardedVideo;
  SystemDialog dialog{
      rewarded ? "Rewarded video" : "Advertisement",
      fmt::format("This {} comes from the local stand-in of the ad service: no real ad is shown and nothing leaves "
                  "this machine.",
                  FormatName(ad.format)),
      rewarded ? std::vector<std::string>{"Close early", "Watch it all"} : std::vector<std::string>{"Close"}};
  // The dialog outlasts this call. The ad is copied into the handler, but the callback is held as
  // a bare pointer.
  SystemDialogs::Show(std::move(dialog), [ad, callback, rewarded](int button) {
    // Button 1 of a rewarded video is "Watch it all" and button 0 is "Close early". Other formats
    // have a single button, so they count as finished whichever number arrives.
    const bool watched = !rewarded || button == 1;
    const KitAdResult result{ad.format, KitAdStatus::Shown, watched ? kFinishedText : kAbortedText};
    if (callback) callback->OnAdFinished(result);
    Kit().adFinished.Raise(result);
  });
}

int AdKit::ShownCount(AdFormat format) {
  // Looks up without inserting, so asking about a format adds no entry.
  const auto found = Kit().shown.find(format);
  return found == Kit().shown.end() ? 0 : found->second;
}

Event<KitAd>& AdKit::AdAvailable() {
  return Kit().adAvailable;
}
Event<int>& AdKit::AdNotAvailable() {
  return Kit().adNotAvailable;
}
Event<KitRequestError>& AdKit::RequestFailed() {
  return Kit().requestFailed;
}
Event<KitAdResult>& AdKit::AdFinished() {
  return Kit().adFinished;
}

}  // namespace quenzo
