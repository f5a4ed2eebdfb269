#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/device/ad_kit.h"

namespace quenzo {

// One request for an interstitial: asks the kit, shows the ad as soon as the kit has one, unless the subclass gives a
// reason to skip it, and completes its task with the show's result. Make it with std::make_shared; the kit's events
// keep it alive until it has shown its ad or failed.
class AdRequests : public std::enable_shared_from_this<AdRequests>, public KitAdCallback {
 public:
  AdRequests() = default;
  AdRequests(const AdRequests&) = delete;
  ~AdRequests() override = default;

  // Empty when the ad may be shown.
  virtual std::string GetSkipReason() = 0;

  void RequestInterstitial();
  Task<KitAdResult> get_Task() const { return completion.task(); }
  void Dispose();
  void Unsubscribe();

  void OnAdAvailable(const KitAd& ad);
  void OnAdNotAvailable(int format);
  void OnRequestFailed(const KitRequestError& error);
  void OnAdStarted(const KitAd& ad) override;
  void OnAdFinished(const KitAdResult& result) override;

 protected:
  virtual void Dispose(bool) {}

 private:
  TaskCompletionSource<KitAdResult> completion;
  std::shared_ptr<AdRequests> keepAlive;  // While subscribed, or while the ad runs.
  Subscription available{};
  Subscription notAvailable{};
  Subscription failed{};
  bool disposed = false;
};

// An interstitial that is shown whenever the kit has one.
class PlainAdRequest : public AdRequests {
 public:
  std::string GetSkipReason() override { return ""; }
};

}  // namespace quenzo
