#pragma once

#include "engine/base/json.h"

namespace quenzo {

// Three amounts that travel together in JSON: coins, gems and experience. The readers never throw: a value that does
// not convert is logged and ends the reading, and anything but an object or a list gives zeros.
struct RewardAmounts {
  // From {"coins": ..., "gems": ..., "experience": ...}.
  static RewardAmounts FromDictionary(const JsonValue& object);
  static RewardAmounts FromList(const JsonValue& list);
  JsonList ToList() const { return {coins, gems, experience}; }

  bool operator==(const RewardAmounts&) const = default;

  int coins = 0;
  int gems = 0;
  int experience = 0;
};

}  // namespace quenzo
