#pragma once

#include <string>

namespace quenzo {

// Counts the ads and banners of this visit, which ends when the game has been away for an hour.
class OfferVisitCounters {
 public:
  // Away for longer than this, in seconds, the game begins a new visit.
  static constexpr double kVisitGapSeconds = 3600;

  static OfferVisitCounters* get_Instance() {
    static OfferVisitCounters instance;
    return &instance;
  }

  int get_RequestCount() const { return requestCount; }
  int get_ShownCount() const { return shownCount; }
  int get_TotalCount() const { return requestCount + shownCount; }

  // Both write the counts to the log in a test build.
  void IncrementRequests();
  void IncrementShown();
  void Reset() { *this = {}; }
  std::string ToString() const;

 private:
  int requestCount = 0;  // Ads.
  int shownCount = 0;    // Banners.
};

}  // namespace quenzo
