#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// From tables/item_links.yaml, which says what each is.
struct ItemLinks {
  static const OrderedMap<std::string, std::string>& SlotSubstitutions();
  static const std::vector<std::string>& MigratedItemKeys();
  static const std::vector<std::string>& LegacyItemKeys();
  static std::string NameChangeItemTag();
  static std::string NoviceArmourTag();
};

}  // namespace quenzo
