#pragma once

namespace quenzo {

// 60 frames a second rather than 30; setting it takes effect at once.
struct FrameRateOption {
  static bool get_HighFrameRate();
  static void set_HighFrameRate(bool on);
};

}  // namespace quenzo
