#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// From tables/map_groups.yaml, by scene name: the arenas, each map's item set (3 marks the peaceful maps), and the
// price in coins of each locked map.
struct MapGroups {
  static const std::vector<std::string>& SoloMapSequence();
  static const OrderedMap<std::string, int>& MapItemSets();
  static const OrderedMap<std::string, int>& get_LockedMapPrices();
};

}  // namespace quenzo
