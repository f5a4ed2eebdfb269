#pragma once

namespace quenzo {

// Whether the server has asked for the store-page prompt.
struct StorePagePrompt {
  static bool get_OffReplySeen() { return offReplySeen; }
  static void set_OffReplySeen(bool value) { offReplySeen = value; }

 private:
  static inline bool offReplySeen = false;
};

}  // namespace quenzo
