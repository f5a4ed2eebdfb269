#pragma once

#include <string>
#include <vector>

namespace quenzo {

// The fixed order of all weapons: category by category, and within one as the arsenal lists them.
class ItemOrderComparer {
 public:
  static const std::vector<std::string>& itemOrder();
  // -1 for a tag that is no weapon's.
  static int PositionOf(const std::string& tag);
};

}  // namespace quenzo
