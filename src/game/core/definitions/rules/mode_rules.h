#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the modes: a section of `RulesOfPlay`, declared in mode_rules.def.
struct ModeRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/mode_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const ModeRules& Get();

  // Whether a duel that the other player left is a tie: too soon, or too few points for a win.
  bool IsLeftDuelATie(float elapsedSeconds, int score) const;

  // Whether a player with that many points of his rank may play a duel.
  bool IsDuelOpen(int pointsInRank) const;

  // Whether a side of a team match with `members` players, against `others` on the other side, gives one of them to
  // the other: it has the largest team, or it holds everyone and more than one.
  bool IsSideTooLarge(int members, int others) const;

  // The points that a side earns a second for each capture point it holds, in a match of that many minutes.
  float CapturePointRate(int matchMinutes) const;

  // Whether a side of a point match with that many points has won it.
  bool IsCaptureWon(float points) const;

  // Whether a player of last player standing left alone in a running round for that many seconds has won it.
  bool IsLastStandingSoloWin(float secondsAlone) const;

  // Seconds before the next batch of creatures of a co-op match that has run that long.
  float CoopBatchSeconds(double elapsedSeconds) const;

  // Whether a co-op match with that many creatures out sends no more.
  bool IsCoopFull(int creatures) const;
};

}  // namespace quenzo
