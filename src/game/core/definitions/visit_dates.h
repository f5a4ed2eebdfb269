#pragma once

#include <string>

namespace quenzo {

// What start-up read of the player's visits.
struct VisitDates {
  // When the visit that last let the day's popups open began; empty on the first visit.
  static inline std::string PreviousVisitDate;

  // The days played since this version was installed; worked out once.
  static int GetCounterDifference();
  static void set_CounterDifference(int value) { counterDifference = value; }

 private:
  static constexpr int kNotComputed = -1;
  static inline int counterDifference = kNotComputed;
};

}  // namespace quenzo
