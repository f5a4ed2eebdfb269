#pragma once

#include <string>

namespace quenzo {

// The one front through which the game reports analytics.
class AnalyticsFacade {
 public:
  static std::string LookupName(int category);
};

}  // namespace quenzo
