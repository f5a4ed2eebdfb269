#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Requests and shows the ads between matches.
class OffersHelper {
 public:
  static int GetTodayCount();
};

}  // namespace quenzo
