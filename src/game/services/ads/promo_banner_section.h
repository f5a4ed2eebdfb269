#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

// When the connect screen may show a promotional banner, and which. A variant may override the switch and the numbers.
//   {"enabled": true, "pictures": [...], "texts": [...], "minLevel": 3, "period": 5, "limit": 2, "variants": {...}}
class PromoBannerSection {
 public:
  static PromoBannerSection FromDictionary(const JsonObject& node);

  // For the log; empty when the banner may be shown. With `checkPeriod`, `periodCounter` must be a multiple of the
  // period.
  std::string GetBlockReason(const std::string& variant, int level, int shownCount, int periodCounter,
                             bool checkPeriod) const;

  std::vector<std::string> imageUrls;
  std::vector<std::string> pairedTexts;  // Each goes with the picture at its place.
  JsonObject variantOverrides;           // Each value is an object.
  bool enabled = false;
  int minLevel = 0;
  int maxLevel = 0;
  int period = 0;
  int limit = 0;
};

}  // namespace quenzo
