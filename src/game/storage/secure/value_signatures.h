#pragma once

#include <string>

namespace quenzo {

// Keyed signatures that show when a saved value has been edited outside the game.
class ValueSignatures {
 public:
  static ValueSignatures& get_Default();
  void SignInt(const std::string& name, int value);
};

}  // namespace quenzo
