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
  std::vector<std::vector<std::string>> textGroupsA;
  std::vector<std::vector<std::string>> textGroupsB;
  std::optional<std::string> textA;  // The entry to use when `adPromotionEntries` has none.
  bool flagA = false;                // Promotions are on.
  bool flagB = false;                // So is their first kind.
  bool flagC = false;                // For those who have paid.
  bool flagD = false;                // For those who have not.
  int countA = 0;                    // Seconds between ads.
  int countB = 0;                    // The days for which a player counts as new.

  // The ad scheduler's retry list, and its retries for each entry.
  std::vector<int> adRetryEntries;
  int countC = 0;

  // The action after each match, in rotation.
  std::vector<int> matchActions;

  // Spare.
  int countD = 0;
  int countE = 0;
  int countF = 0;
  float floatA = 0;
  double doubleA = 0;
  double doubleB = 0;

 private:
  double limitValue = std::numeric_limits<double>::max();
};

}  // namespace quenzo
