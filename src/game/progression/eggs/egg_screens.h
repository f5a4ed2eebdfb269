#pragma once

#include <string>

namespace quenzo {

class Egg;

// The line under an egg in the lobby's lists: how long it still waits, or what the player still has to do. It never
// fails its caller: a fault is logged and gives the empty text.
class EggScreens {
 public:
  static constexpr char kUnknownTimeTerm[] = "eggs.timeUnknown";
  static constexpr char kDaysTerm[] = "eggs.days";
  static constexpr char kWinsTerm[] = "eggs.winsLeft";
  static constexpr char kPointsTerm[] = "eggs.pointsLeft";
  static constexpr char kClockSeparator[] = ":";
  static constexpr char kDaysFormat[] = "{0} {1}";

  static std::string TimeLeftText(const Egg* egg);
};

}  // namespace quenzo
