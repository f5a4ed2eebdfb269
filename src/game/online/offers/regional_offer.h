#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace quenzo {

// A shop offer that runs for a time, in some time zones.
struct RegionalOffer {
  // A member that does not convert is logged, and keeps its default.
  static RegionalOffer FromDictionary(const JsonValue& document);

  float get_Amount() const { return amount; }
  const std::string& get_Text() const { return text; }
  DateTime GetEnd() const;

  DateTime start;          // UTC.
  float duration = 0;      // Seconds.
  std::vector<int> zones;  // Whole hours from UTC.
  float amount = 0;
  std::string text;
};

}  // namespace quenzo
