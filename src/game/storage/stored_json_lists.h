#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

// The two saved lists of campaign levels, and the event that tells of a changed balance.
class StoredJsonLists {
 public:
  // The levels whose hidden coin, or gem, has been found.
  static constexpr int kCoinsFound = 1;
  static constexpr int kGemsFound = 2;

  // Empty when absent or malformed.
  static std::vector<std::string> Load(int list);
  static void Save(int list, const std::vector<std::string>& levels);

  // The currency (0 coins, 1 gems), and how it changed (1 picked up, 2 granted).
  static inline Event<int, int> Changed;
};

}  // namespace quenzo
