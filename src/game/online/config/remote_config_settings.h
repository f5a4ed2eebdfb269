#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quenzo {

// Tuning of the promotion counters, the ad scheduler and the match counter. No document fills it yet, so its readers
// see these defaults.
class RemoteConfigSettings {
 public:
  const std::vector<std::string>& get_Entries() const { return entries; }
  double get_LimitValue() const { return limitValue; }
  void set_LimitValue(double value) { limitValue = value < 0 ? 0 : value; }

  // Promotion counters.
  std::vector<std::string> entries;
  std::vector<std::string> adPromotionEntries;
  std::vector<std::vector<std::string>> matchPromotionGroups;
  std::vector<std::vector<std::string>> adPromotionGroups;
  std::optional<std::string> fallbackAdPromotion;  // The entry to use when `adPromotionEntries` has none.
  bool promotionsOn = false;                       // Promotions are on.
  bool menuPromotionsOn = false;                   // So is their first kind.
  bool promotionsForPayers = false;                // For those who have paid.
  bool promotionsForNonPayers = false;             // For those who have not.
  int secondsBetweenAds = 0;                       // Seconds between ads.
  int newPlayerDays = 0;                           // The days for which a player counts as new.

  // The ad scheduler's retry list, and its retries for each entry.
  std::vector<int> adRetryEntries;
  int retriesPerEntry = 0;

  // The action after each match, in rotation.
  std::vector<int> matchActions;

 private:
  double limitValue = std::numeric_limits<double>::max();
};

}  // namespace quenzo
