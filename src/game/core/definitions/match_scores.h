#pragma once

namespace quenzo {

// What the local player and the teams have scored in the match being played, and the map it is played on.
struct MatchScores {
  // The local player's points and kills in this match.
  static int get_MatchScore() { return matchScore; }
  static void set_MatchScore(int value) { matchScore = value; }
  static int get_MatchKills() { return matchKills; }
  static void set_MatchKills(int value) { matchKills = value; }
  // The id of the map being played, or -1.
  static int get_ModeIndex() { return mapId; }
  static void set_ModeIndex(int value) { mapId = value; }

  // The points of teams 1 and 2.
  static inline int teamOneScore = 0;
  static inline int teamTwoScore = 0;
  // An offline run has beaten the stored record; the results screen clears it.
  static inline bool MatchEndPending = false;

 private:
  static inline int matchScore = 0;
  static inline int matchKills = 0;
  static inline int mapId = -1;
};

}  // namespace quenzo
