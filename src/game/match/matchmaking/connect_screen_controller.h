#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The screen where a mode, a map and a room are chosen.
class ConnectScreenController : public MonoBehaviour {
 public:
  static int PickRandomMapId();

  static int get_CurrentMode() { return CurrentMode; }
  static inline int CurrentMode = 0;
  static inline int defaultRoomKind = 1;
  static inline int connectTier = 1;
  static constexpr char MapIdKey[] = "map";
  static constexpr char kTierKey[] = "tier";  // A property of rooms and of players.
  static bool IsTeamMode();
  static constexpr char MatchMinutesKey[] = "minutes";  // A property of rooms; an int.
};

}  // namespace quenzo
