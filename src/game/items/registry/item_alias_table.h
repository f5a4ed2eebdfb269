#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace quenzo {

// What analytics calls packs, worn items and consumables. Most go by their tags.
class ItemAliasTable {
 public:
  static const OrderedMap<std::string, std::string>& aliases();
};

}  // namespace quenzo
