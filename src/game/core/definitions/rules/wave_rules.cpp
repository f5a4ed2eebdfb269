/*
 * Computes the pace, strength and size of enemy waves from the shared rules. The callers keep the
 * counts of waves, batches, kills and living creatures and pass them in, so equal arguments give
 * equal results while the rules stay the same.
 */
#include "game/core/definitions/rules/wave_rules.h"

#include <algorithm>
#include <cmath>

#include "game/core/definitions/rules_of_play.h"

namespace quenzo {

namespace {

// The factor of an early wave, or 1 after them, times the late factor once that many waves have gone.
float WaveFactor(const std::vector<float>& early, int wave, int lateAfter, float late) {
  // A wave outside the list, a negative one included, counts as 1.
  const float first = wave >= 0 && wave < std::ssize(early) ? early[wave] : 1;
  // Both factors can apply to one wave: an early 0.8 with a late 1.5 gives 1.2.
  return wave >= lateAfter ? first * late : first;
}

}  // namespace

const WaveRules& WaveRules::Get() {
  return RulesOfPlay::Get();
}

float WaveRules::ArenaBatchSeconds(int batches) const {
  return batches >= arenaQuickAfterBatches ? arenaQuickBatchSeconds : arenaBatchSeconds;
}

bool WaveRules::IsLevelSpeedUp(int killsSinceSpeedUp) const {
  // True at exactly one count, so the caller has to ask at each kill and then start the count
  // again.
  return killsSinceSpeedUp == levelSpeedUpKills;
}

float WaveRules::LevelBatchSeconds(float seconds, int killsSinceSpeedUp) const {
  // An interval no longer than the step is left alone, so this never brings it down to 0: with a
  // step of 2 seconds, 5 becomes 3 but 2 stays 2.
  if (!IsLevelSpeedUp(killsSinceSpeedUp) || seconds <= levelSpeedUpSeconds) return seconds;
  return seconds - levelSpeedUpSeconds;
}

float WaveRules::EnemyAttackInterval(float interval, int level) const {
  // Level 0 leaves the value as it is, and each level multiplies it by the step again: 0.9 at
  // level 2 gives 0.81.
  return interval * std::pow(enemyAttackIntervalStep, static_cast<float>(level));
}

float WaveRules::EnemyRunSpeed(float speed, int level) const {
  return speed * std::pow(enemyRunSpeedStep, static_cast<float>(level));
}

float WaveRules::ArenaWaveSpeedFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveSpeedFactors, wave, arenaFasterAfterWaves, arenaLateSpeedFactor);
}

float WaveRules::ArenaWaveHealthFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveHealthFactors, wave, arenaTougherAfterWaves, arenaLateHealthFactor);
}

float WaveRules::CreatureTierFactor(int tier) const {
  // Tier 1 is the neutral one; tier 0 falls one step below 1.
  return 1 + creatureTierStep * static_cast<float>(tier - 1);
}

float WaveRules::CreatureTierHealthFactor(int tier) const {
  // Tiers outside the list take its nearest end.
  return creatureTierHealthFactors.at(std::clamp(tier, 0, static_cast<int>(creatureTierHealthFactors.size()) - 1));
}

int WaveRules::WaveBatch(int alive, int toCome) const {
  // The tightest limit decides: a size of 5 with 2 places free and 9 to come gives 2. With no
  // place free the result is 0 or less.
  return std::min({waveBatchSize, waveMostAlive - alive, toCome});
}

int WaveRules::CreatureTeleportSide(float draw) const {
  // Counts the bounds that the draw has reached, which needs them sorted, as RulesOfPlay::Read
  // checks. With bounds 0.25, 0.5 and 0.75, a draw of 0.5 gives 2.
  return static_cast<int>(std::ranges::upper_bound(creatureTeleportSideBounds, draw) -
                          creatureTeleportSideBounds.begin());
}

float WaveRules::LevelClockSeconds(int kills) const {
  // Without a kill count, the general kill goal stands in for it.
  return levelClockSeconds + levelClockSecondsPerKill * static_cast<float>(kills > 0 ? kills : levelKillGoal);
}

bool WaveRules::PointsAtLastEnemies(int killsLeft) const {
  return killsLeft <= pointerKillsLeft;
}

}  // namespace quenzo
