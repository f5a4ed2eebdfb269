#pragma once

namespace quenzo {

// The store an Android build is made for; the number is what the platform report and the services' keys go by. The
// regional store has its own offers and server folder and reports no achievements; the main one keeps the saved game
// with the game services. Every other build, this one among them, is of no edition.
enum class StoreEdition : int {
  None = 0,
  RegionalAndroidStore = 1,
  MainAndroidStore = 2,
};

}  // namespace quenzo
