// The numbers of the game modes and of the map lists. Rooms, the server and the preferences hold them.
#pragma once

#include <string>

namespace quenzo {

namespace GameMode {

inline constexpr int kFreeForAll = 0;
inline constexpr int kCoop = 1;
inline constexpr int kTeamFight = 2;
inline constexpr int kLastStanding = 3;
inline constexpr int kCaptureTheFlag = 4;
inline constexpr int kCapturePoints = 5;
inline constexpr int kDuel = 8;  // 6 and 7 are unused.

constexpr bool IsPlayable(int mode) {
  return (mode >= kFreeForAll && mode <= kCapturePoints) || mode == kDuel;
}

// A mode played by two teams against each other.
constexpr bool IsTeamMode(int mode) {
  return mode == kTeamFight || mode == kCaptureTheFlag || mode == kCapturePoints;
}

// The mode as reports and posts name it; the services store these names, so they never change. An unknown mode is
// its number.
inline std::string Name(int mode) {
  switch (mode) {
    case kFreeForAll:
      return "FreeForAll";
    case kCoop:
      return "Coop";
    case kTeamFight:
      return "TeamFight";
    case kLastStanding:
      return "LastStanding";
    case kCaptureTheFlag:
      return "CaptureTheFlag";
    case kCapturePoints:
      return "CapturePoints";
    case kDuel:
      return "Duel";
    default:
      return std::to_string(mode);
  }
}

}  // namespace GameMode

// Categories 1 to 5 are the modes of the same number.
namespace MapCategory {

inline constexpr int kFreeForAll = 0;
inline constexpr int kPeaceful = 6;
inline constexpr int kDuel = 7;

}  // namespace MapCategory

}  // namespace quenzo
