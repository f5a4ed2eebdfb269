#pragma once

namespace quenzo {

// The key of `Storage` that holds the gems' balance (an int); it is also the gems' name in prices and server
// documents. Saved profiles depend on the text: never change it.
struct GemsCurrency {
  static constexpr char GemsKey[] = "Gems";
};

}  // namespace quenzo
