#pragma once

#include <string>

namespace quenzo {

// What every handler of the menu asks before it acts, and the small utilities that other screens ask of the menu:
// whether a modal window stands over it, whether it takes input, whether the armoury is open over it, whether it is
// idle.
class MenuGuards {
 public:
  static bool IsModalShown();
  static bool IsMenuInputBlocked();
  static bool IsHubOpenOnMenu();
  static bool IsMenuIdle();
  static bool IsStoredCountBelowThree();
  static void SetMenuInputEnabled(bool enabled);
  static void RefreshWornDefaults();
  static std::string FormatStoredNumber(int n);
};

}  // namespace quenzo
