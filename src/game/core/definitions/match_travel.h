#pragma once

#include <string>

namespace quenzo {

// What the match scene does once the player has left the room.
enum class RejoinIntent { None = 0, SameRoom = 1, NextLastStanding = 2, ChosenMap = 3, NextDuel = 4 };

// Getting to a match and back.
struct MatchTravel {
  static inline RejoinIntent MatchKind = RejoinIntent::None;
  static inline std::string LanHostAddress;     // The address of the local-network host to join.
  static inline bool usesFilteredLobby = true;  // Rooms are matched through the filtered lobby.
  static inline bool returnToMainMenu = false;
  static inline bool returnToClans = false;
};

}  // namespace quenzo
