#pragma once

#include <string_view>

namespace quenzo {

// The order in which names are listed to the player.
struct NaturalOrder {
  // Negative, 0 or positive, with runs of digits compared as numbers: "item2" comes before "item10".
  static int CompareNatural(std::string_view a, std::string_view b);
};

}  // namespace quenzo
