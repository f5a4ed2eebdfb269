#pragma once

#include <string>

namespace quenzo {

// Whether the menus may show the promotional banner, or an ad, after a match. Each text is a reason against, for the
// log, and empty when there is none.
class PromoRules {
 public:
  // The banner.
  static std::string GetEventUnavailableText();
  // The ad.
  static std::string GetEventReasonText();
  // The same as a number: 0 when it may be shown, else the hundreds name the objection.
  static int GetEventAvailabilityCode();
};

}  // namespace quenzo
