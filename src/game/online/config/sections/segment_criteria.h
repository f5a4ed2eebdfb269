#pragma once

#include <limits>

#include "engine/base/json.h"

namespace quenzo {

// Marks the players who belong to no ordinary segment: those flagged at start-up, or implausibly rich.
struct SegmentCriteria {
  static constexpr int kNeverReached = std::numeric_limits<int>::max();

  // A member that does not convert keeps its default, with a warning.
  static SegmentCriteria FromDictionary(const JsonObject& object);

  bool flaggedAtStartup = false;
  int coinsAtLeast = kNeverReached;
  int gemsAtLeast = kNeverReached;
};

}  // namespace quenzo
