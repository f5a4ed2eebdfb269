#pragma once

namespace quenzo {

// What a match did to the player's league.
struct LeagueChange {
  LeagueChange() = default;
  LeagueChange(int league, int step, int points) : LeagueChange(league, league, step, step, points, points) {}
  LeagueChange(int oldLeague, int newLeague, int oldStep, int newStep, int oldPoints, int newPoints)
      : leagueBefore(oldLeague),
        leagueAfter(newLeague),
        stepBefore(oldStep),
        stepAfter(newStep),
        pointsBefore(oldPoints),
        pointsAfter(newPoints) {}

  LeagueChange WithAfter(int league, int step, int points) const {
    return {leagueBefore, league, stepBefore, step, pointsBefore, points};
  }

  int get_PointsGained() const { return pointsAfter - pointsBefore; }
  bool get_LeagueChanged() const { return leagueBefore != leagueAfter; }
  bool get_StepChanged() const { return stepBefore != stepAfter; }
  int get_TierBefore() const;
  int get_TierAfter() const;
  bool get_IsPromoted() const { return get_TierBefore() < get_TierAfter(); }
  bool get_IsDemoted() const { return get_TierAfter() < get_TierBefore(); }
  int get_NextStepTarget() const;

  // How full the bar of the step before the match is, 0 to 1.
  float get_ProgressBefore() const;
  float get_ProgressAfter() const;

  int leagueBefore = 0;
  int leagueAfter = 0;
  int stepBefore = 0;
  int stepAfter = 0;
  int pointsBefore = 0;
  int pointsAfter = 0;
};

// How the player placed in a match.
struct MatchPlacement {
  // The worse of two places: what leaving a match counts as.
  static MatchPlacement get_Default() { return {.place = 1, .players = 2}; }

  int place = 0;  // 0 is the best.
  int players = 0;
  bool isWin = false;
  bool bonusOnly = false;  // A tie: only the performance bonus counts.
};

}  // namespace quenzo
