#pragma once

namespace quenzo {

// The store an Android build is made for; the number is what the platform report and the services' keys go by.
// Every other build, this one among them, is of no edition.
enum class StoreEdition : int {
  None = 0,
  SecondAndroidStore = 1,
  MainAndroidStore = 2,
};

}  // namespace quenzo
