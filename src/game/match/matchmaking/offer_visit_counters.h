#pragma once

namespace quenzo {

// Counts the ads and banners of this visit, which ends when the game has been away for an hour.
class OfferVisitCounters {
 public:
  static OfferVisitCounters* get_Instance() {
    static OfferVisitCounters instance;
    return &instance;
  }

  int get_RequestCount() const { return requestCount; }
  int get_ShownCount() const { return shownCount; }
  int get_TotalCount() const { return requestCount + shownCount; }

  void IncrementRequests() { ++requestCount; }
  void IncrementShown() { ++shownCount; }
  void Reset() { *this = {}; }

 private:
  int requestCount = 0;  // Ads.
  int shownCount = 0;    // Banners.
};

}  // namespace quenzo
