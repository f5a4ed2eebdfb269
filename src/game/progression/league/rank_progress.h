#pragma once

#include "engine/base/event.h"

namespace quenzo {

// The player's league points.
class RankProgress {
 public:
  static int get_PointsInRank();

  static inline Event<> Changed;
};

}  // namespace quenzo
