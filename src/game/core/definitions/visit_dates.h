#pragma once

#include <string>

namespace quenzo {

// What start-up read of the player's visits.
struct VisitDates {
  // When the visit that last let the day's popups open began; empty on the first visit.
  static inline std::string PreviousVisitDate;
};

}  // namespace quenzo
