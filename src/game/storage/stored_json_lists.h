#pragma once

#include "engine/base/event.h"

namespace quenzo {

// The two saved lists of campaign levels, and the event that tells of a changed balance.
class StoredJsonLists {
 public:
  // The currency (0 coins, 1 gems), and how it changed (1 picked up, 2 granted).
  static inline Event<int, int> Changed;
};

}  // namespace quenzo
