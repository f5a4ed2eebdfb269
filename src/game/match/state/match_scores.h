#pragma once

namespace quenzo {

// What the local player and the teams have scored in the match being played, and the map it is played on: a part of
// `MatchState`. The menus clear the local player's score as they send him to a match, the match the teams' as it ends.
struct MatchScores {
  // The local player's points and kills in this match.
  int get_MatchScore() const { return matchScore; }
  void set_MatchScore(int value) { matchScore = value; }
  int get_MatchKills() const { return matchKills; }
  void set_MatchKills(int value) { matchKills = value; }
  // The id of the map being played, or -1.
  int get_ModeIndex() const { return mapId; }
  void set_ModeIndex(int value) { mapId = value; }

  // The points of teams 1 and 2.
  int teamOneScore = 0;
  int teamTwoScore = 0;
  // An offline run has beaten the stored record; the results screen clears it.
  bool MatchEndPending = false;

  // The scores of the match being played.
  static MatchScores& Current();

 private:
  int matchScore = 0;
  int matchKills = 0;
  int mapId = -1;
};

}  // namespace quenzo
