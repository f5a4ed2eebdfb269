#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/content_node.h"
#include "game/core/definitions/rule_declarations.h"

namespace quenzo {

// The numbers of the rules of play that a designer tunes, each declared once in rules_of_play.def with its type, its
// value, its range and what it means, and each a field of this struct that holds its declared value. The shipped
// table, tables/rules_of_play.yaml, is read once, at start-up; whatever applies a rule takes its number from here.
struct RulesOfPlay {
  static constexpr char kTable[] = "tables/rules_of_play.yaml";

#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules_of_play.def"
#undef QUENZO_RULE

  // Every rule as it is declared.
  static std::span<const RuleDeclaration<RulesOfPlay>> Declarations();
  // The shipped rules, read on first use.
  static const RulesOfPlay& Get();
  // The declared rules, with those that a table of rows [rule, value] gives. A rule that is unknown, given twice, not
  // of its declared type or outside its range, a list of the wrong length (the capture point's rates one for each of
  // its lengths, the arena's experience one for each of its scores), and a creature's teleport bounds or the arena's
  // scores out of order, fail with the file and line; a rule that the table does not give keeps its declared value.
  static RulesOfPlay Read(const ContentNode& table);
  // Puts other rules in force, for a test; `Get` gives them from then on.
  static void Use(RulesOfPlay rules);
  // The rules in force as a table that `Read` reads back, a line of what each means and takes above its row.
  static std::string Listing();

  // What a hit of a chain shot is worth, the first being 0.
  float ChainHitFactor(int hit) const;
  // The share of its damage that a blast of the given reach deals at the square of a distance from its centre.
  float BlastShare(float distanceSquared, float reach) const;
  // What one armour pickup adds to worn armour that holds at most `wornLimit` and lacks `room` of it.
  float ArmourPickupRefill(float wornLimit, float room) const;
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
  // Whether a head shot that follows another by that many seconds is a double head shot.
  bool IsDoubleHeadShot(float secondsSincePrevious) const;
  // Whether a player who comes into a rated match with that many seconds left on its clock plays it whole, for the
  // rating.
  bool IsRatedClockFull(float secondsLeft) const;
  // Whether a player of last player standing left alone in a running round for that many seconds has won it.
  bool IsLastStandingSoloWin(float secondsAlone) const;
  // Whether the popup of the multiplier may show in the main menu after that many visits to it.
  bool IsMultiplierPopupDue(int menuVisits) const;
  // Seconds before the next batch of creatures of a co-op match that has run that long.
  float CoopBatchSeconds(double elapsedSeconds) const;
  // Whether a co-op match with that many creatures out sends no more.
  bool IsCoopFull(int creatures) const;
  // Seconds before the next batch of an arena wave, once that many of its batches have come.
  float ArenaBatchSeconds(int batches) const;
  // The seconds between a campaign level's batches, after that many kills since they were last brought closer; the
  // kills start again from none whenever this says that they are.
  float LevelBatchSeconds(float seconds, int killsSinceSpeedUp) const;
  bool IsLevelSpeedUp(int killsSinceSpeedUp) const;
  // An enemy's pause between attacks, or his running speed, at that level of the enemies' strength.
  float EnemyAttackInterval(float interval, int level) const;
  float EnemyRunSpeed(float speed, int level) const;
  // What the speeds and the health of an enemy are multiplied by in a wave of the arena, from 0 (a creature takes no
  // late health factor).
  float ArenaWaveSpeedFactor(int wave) const;
  float ArenaWaveHealthFactor(int wave) const;
  // What a creature's health and walking speed are multiplied by in a networked match or the arena, for a player in
  // that tier, from 0.
  float CreatureTierFactor(int tier) const;
  // What a creature's health is multiplied by on top, for that tier from 0.
  float CreatureTierHealthFactor(int tier) const;
  // The creatures that the next batch of a wave brings in, with that many alive and that many still to come before its
  // kill goal: the batch's size, less any past the most alive or the goal.
  int WaveBatch(int alive, int toCome) const;
  // Where a teleporting creature comes out about its target for a draw from 0 to 1, from 0 to 3: along his facing
  // turned to one side, mirrored and turned to that side, mirrored and turned to the other, or turned to the other.
  int CreatureTeleportSide(float draw) const;
  // The clock of a campaign level's third star that names none, for a boss that waits for that many kills (none for a
  // level that names no kill goal).
  float LevelClockSeconds(int kills) const;
  // Whether the player's arrow points at the nearest creature of a level with that many kills left before its goal.
  bool PointsAtLastEnemies(int killsLeft) const;
  // Whether a new player's kill, the one that brings his count of first kills to that many, is still stored as one of
  // them; and whether with that many he has had them all.
  bool IsAFirstKill(int kills) const;
  bool HasAllFirstKills(int kills) const;
  // The experience that a run of the survival arena with that score earns, its scores read as divided by `divisor`:
  // that of the highest of `arenaExperienceScores` that it reaches, none below the first.
  int ArenaExperience(int score, int divisor) const;
  // What the balancer makes of a factor for a player with that ratio of kills to deaths: a weak player is never held
  // back, and a strong one never helped.
  float BalancedFactor(float factor, float ratio) const;
};

}  // namespace quenzo
