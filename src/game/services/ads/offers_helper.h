#pragma once

#include <list>
#include <string>

#include "engine/base/json.h"
#include "engine/base/task.h"
#include "engine/device/ad_kit.h"

namespace quenzo {

// Keeps interstitials requested ahead for the connect flow, shows the best of them on demand, counts those shown each
// UTC day, and sets the ad kit's user properties.
class OffersHelper {
 public:
  static constexpr char kTodayCountPrefKey[] = "ads.interstitialsToday";
  static constexpr char kPurchaseProperty[] = "purchases";
  static constexpr char kPurchasePlaceholder[] = "none";

  static OffersHelper& get_Instance();

  std::list<Task<KitAd>>& get_PendingRequests() { return pendingRequests; }

  // Completes with the ad once the kit has one, of whatever format.
  static Task<KitAd> RequestInterstitial(const std::string& placement = "");
  Task<KitAdResult> ShowInterstitial(const JsonObject& parameters = {}, const std::string& placement = "");

  static int GetTodayCount();
  void IncrementTodayCounter();

  static void PutUserProperty(const std::string& key, const std::string& value);
  static void SetPurchaseProperty(const std::string& text);
  static void RefreshPurchaseProperty();

 private:
  std::list<Task<KitAd>> pendingRequests;
};

}  // namespace quenzo
