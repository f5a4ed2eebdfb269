#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

// How often the menus show their promotion.
struct PromoSettings {
  // Every member is required. A fault is logged, and keeps what has been read.
  void Read(const JsonValue& value);

  bool enabled = false;
  std::vector<std::string> pictures;
  std::vector<std::string> links;
  int interval = 0;  // Every n-th time; never while 0.
  int offset = 0;
  bool forPayers = false;  // Shown to players who have paid.
  bool forOthers = false;  // Shown to those who have not.
  int minLevel = 0;
  int maxLevel = 0;
};

}  // namespace quenzo
