#pragma once

namespace quenzo {

// Where the game runs.
class PlatformInfo {
 public:
  static constexpr int kIos = 8;
  static constexpr int kAndroid = 11;
  static constexpr int kWindowsStore = 19;

  // The engine's platform code, with its three Windows Store codes folded into one.
  static int get_Platform();
};

}  // namespace quenzo
