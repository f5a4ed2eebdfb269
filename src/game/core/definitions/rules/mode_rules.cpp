/*
 * Answers the modes' questions about ties, wins, team sizes and pacing by comparing the match's
 * state, which callers pass in, with the shared rules. Nothing about a match is kept here.
 */
#include "game/core/definitions/rules/mode_rules.h"

#include <algorithm>

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

const ModeRules& ModeRules::Get() {
  return RulesOfPlay::Get();
}

bool ModeRules::IsLeftDuelATie(float elapsedSeconds, int score) const {
  return elapsedSeconds < duelTieSeconds || score < duelLeastScore;
}

bool ModeRules::IsDuelOpen(int pointsInRank) const {
  return pointsInRank >= duelRankPoints;
}

float ModeRules::CapturePointRate(int matchMinutes) const {
  const auto length = std::ranges::find(capturePointMinutes, matchMinutes);
  // A match length that is not listed earns the general rate.
  if (length == capturePointMinutes.end()) return capturePointRate;
  // The two lists are matched by position; RulesOfPlay::Read refuses a table where their lengths
  // differ.
  return capturePointRates.at(length - capturePointMinutes.begin());
}

bool ModeRules::IsCaptureWon(float points) const {
  return points >= capturePointsToWin;
}

bool ModeRules::IsLastStandingSoloWin(float secondsAlone) const {
  // Strictly more, so exactly the limit is not yet a win.
  return secondsAlone > lastStandingSoloWinSeconds;
}

bool ModeRules::IsSideTooLarge(int members, int others) const {
  // The second test keeps a lone player where he is: 2 against 0 gives one up, 1 against 0 does
  // not.
  return members >= largestTeam || (members >= 2 && others == 0);
}

float ModeRules::CoopBatchSeconds(double elapsedSeconds) const {
  const double matchSeconds = coopMatchMinutes * 60.0;
  for (size_t pace = 0; pace < coopBatchPaceShares.size(); ++pace) {
    // The first share not yet passed sets the pace, so shares have to rise along the list. In a
    // 10-minute match a share of 0.5 holds up to and including 300 seconds.
    if (elapsedSeconds <= coopBatchPaceShares[pace] * matchSeconds) return coopBatchSeconds.at(pace);
  }
  // Past the last share, the last pace stays in force.
  return coopBatchSeconds.back();
}

bool ModeRules::IsCoopFull(int creatures) const {
  return creatures >= coopMostCreatures;
}

}  // namespace quenzo
