#pragma once

#include <cstdint>

namespace quenzo {

// In bytes.
struct MemoryInfo {
  int64_t total = 0;
  int64_t free = 0;
  int64_t used = 0;
};

// The device's memory, for the debug overlay.
class MemoryStats {
 public:
  // False when the device gives no answer; `total` then stays as it was, and the other two are -1.
  static bool Refresh();

  static inline MemoryInfo info;
};

}  // namespace quenzo
