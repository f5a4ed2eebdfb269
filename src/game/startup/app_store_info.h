#pragma once

#include <string>

namespace quenzo {

// The store that this build came from.
class AppStoreInfo {
 public:
  static bool get_IsStandardStore();

  // The address of the game's page there; empty on a platform without a store.
  static std::string GetStoreTag();

  // What the store calls the game.
  static std::string get_StoreIdentifier();
};

}  // namespace quenzo
