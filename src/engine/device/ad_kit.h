// The ad mediation kit, done on this machine. A request is answered in a later frame through the kit's global events;
// a shown ad is a system dialog that says it is a local stand-in, and closing it early or watching it to the end
// raises AdFinished with the kit's aborted or finished text. The setting "ads.fill" decides how requests end: "ad"
// (as shipped), "none" (no ad of that format), "fail" (a request error) or "never" (no answer at all).
#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/ordered_map.h"

namespace quenzo {

enum class AdFormat { OfferWall = 0, RewardedVideo = 1, Interstitial = 2, Banner = 3 };

struct KitAd {
  AdFormat format = AdFormat::RewardedVideo;
  std::string placement;
  int id = 0;
};

struct KitRequestError {
  std::string message;
};

// How an ad ended: shown (watched to its end or not), or failed to show.
enum class KitAdStatus { Shown = 0, Failed = 1 };

struct KitAdResult {
  AdFormat format = AdFormat::RewardedVideo;
  KitAdStatus status = KitAdStatus::Shown;
  std::string message;
};

// Told when an ad that it started runs and ends.
class KitAdCallback {
 public:
  virtual ~KitAdCallback() = default;
  virtual void OnAdStarted(const KitAd& ad) = 0;
  virtual void OnAdFinished(const KitAdResult& result) = 0;
};

class AdKit {
 public:
  static constexpr char kFinishedText[] = "finished";
  static constexpr char kAbortedText[] = "aborted";
  static constexpr char kErrorText[] = "error";
  static constexpr char kFillSetting[] = "ads.fill";

  // Throws ArgumentError for an empty application id.
  static void Start(const std::string& applicationId, const std::string& securityToken, const std::string& userId,
                    const OrderedMap<std::string, std::string>& parameters, std::optional<bool> option);
  static bool IsStarted();
  static void SetLogging(int level);
  static void PutUserProperty(const std::string& key, const std::string& value);
  static const OrderedMap<std::string, std::string>& UserProperties();

  static void RequestRewardedVideo(bool notifyUserOnCompletion);
  static void RequestInterstitial();
  // Shows the ad; `callback`, when given, must outlive the show.
  static void ShowAd(const KitAd& ad, KitAdCallback* callback = nullptr);
  // How many ads have been shown in this run, by format.
  static int ShownCount(AdFormat format);

  static Event<KitAd>& AdAvailable();
  static Event<int>& AdNotAvailable();  // The format's number.
  static Event<KitRequestError>& RequestFailed();
  static Event<KitAdResult>& AdFinished();
};

}  // namespace quenzo
