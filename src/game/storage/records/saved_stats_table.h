#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The campaign's finished levels.
class SavedStatsTable {
 public:
  static inline OrderedMap<std::string, OrderedMap<std::string, int>> table;  // Stars by box and level.
};

}  // namespace quenzo
