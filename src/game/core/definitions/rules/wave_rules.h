#pragma once

#include "game/core/generic/rule_declarations.h"

namespace quenzo {

// The rules of play of the waves and the enemies: a section of `RulesOfPlay`, declared in wave_rules.def.
struct WaveRules {
#define QUENZO_RULE QUENZO_RULE_FIELD
#include "game/core/definitions/rules/wave_rules.def"
#undef QUENZO_RULE

  // The rules in force.
  static const WaveRules& Get();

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
};

}  // namespace quenzo
