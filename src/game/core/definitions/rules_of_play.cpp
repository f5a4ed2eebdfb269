#include "game/core/definitions/rules_of_play.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/mathf.h"
#include "game/core/definitions/rule_table.h"

namespace quenzo {
namespace {

constexpr RuleDeclaration<RulesOfPlay> kDeclarations[] = {
#define QUENZO_RULE(...) QUENZO_RULE_DECLARATION(RulesOfPlay, __VA_ARGS__)
// In the order of the listing, section by section.
// clang-format off
#include "game/core/definitions/rules/combat_rules.def"
#include "game/core/definitions/rules/gadget_rules.def"
#include "game/core/definitions/rules/item_effect_rules.def"
#include "game/core/definitions/rules/vitals_rules.def"
#include "game/core/definitions/rules/movement_rules.def"
#include "game/core/definitions/rules/worn_item_rules.def"
#include "game/core/definitions/rules/pickup_rules.def"
#include "game/core/definitions/rules/scoring_rules.def"
#include "game/core/definitions/rules/balancer_rules.def"
#include "game/core/definitions/rules/premium_rules.def"
#include "game/core/definitions/rules/comeback_rules.def"
#include "game/core/definitions/rules/price_rules.def"
#include "game/core/definitions/rules/economy_rules.def"
#include "game/core/definitions/rules/mode_rules.def"
#include "game/core/definitions/rules/wave_rules.def"
// clang-format on
#undef QUENZO_RULE
};

std::optional<RulesOfPlay>& Current() {
  static std::optional<RulesOfPlay> rules;
  return rules;
}

// The value that the table gives a rule, or none.
ContentNode GivenValue(const std::map<std::string_view, ContentNode>& given, std::string_view rule) {
  const auto found = given.find(rule);
  return found == given.end() ? ContentNode() : found->second;
}

// Fails at the rule's row, or at the table when it gives the rule none.
[[noreturn]] void FailAt(const ContentNode& table, const std::map<std::string_view, ContentNode>& given,
                         std::string_view rule, std::string_view message) {
  const ContentNode value = GivenValue(given, rule);
  (value ? value : table).Fail(message);
}

}  // namespace

std::span<const RuleDeclaration<RulesOfPlay>> RulesOfPlay::Declarations() {
  return kDeclarations;
}

RulesOfPlay RulesOfPlay::Read(const ContentNode& table) {
  RulesOfPlay rules;
  const std::map<std::string_view, ContentNode> given = ReadRules<RulesOfPlay>(table, kDeclarations, rules);
  if (rules.capturePointRates.size() != rules.capturePointMinutes.size())
    FailAt(table, given, "capturePointRates",
           fmt::format("the rule 'capturePointRates' takes a list of {} numbers, one for each of "
                       "'capturePointMinutes'",
                       rules.capturePointMinutes.size()));
  if (!std::ranges::is_sorted(rules.creatureTeleportSideBounds))
    FailAt(table, given, "creatureTeleportSideBounds",
           "the rule 'creatureTeleportSideBounds' takes bounds from the least to the greatest");
  if (rules.arenaExperience.size() != rules.arenaExperienceScores.size())
    FailAt(table, given, "arenaExperience",
           fmt::format("the rule 'arenaExperience' takes a list of {} numbers, one for each of "
                       "'arenaExperienceScores'",
                       rules.arenaExperienceScores.size()));
  if (!std::ranges::is_sorted(rules.arenaExperienceScores))
    FailAt(table, given, "arenaExperienceScores",
           "the rule 'arenaExperienceScores' takes scores from the least to the greatest");
  return rules;
}

std::string RulesOfPlay::Listing() {
  return ListRules<RulesOfPlay>(Get(), kDeclarations);
}

namespace {

// The table is read once, by whichever thread asks first: the content read ahead at start asks beside the game.
std::mutex reading;
std::atomic<const RulesOfPlay*> known = nullptr;

}  // namespace

const RulesOfPlay& RulesOfPlay::Get() {
  if (const RulesOfPlay* rules = known.load(std::memory_order_acquire)) return *rules;
  const std::scoped_lock lock(reading);
  std::optional<RulesOfPlay>& rules = Current();
  if (!rules) rules = Read(ContentFiles::Load(kTable));
  known.store(&*rules, std::memory_order_release);
  return *rules;
}

const CombatRules& CombatRules::Get() {
  return RulesOfPlay::Get();
}

const GadgetRules& GadgetRules::Get() {
  return RulesOfPlay::Get();
}

const ItemEffectRules& ItemEffectRules::Get() {
  return RulesOfPlay::Get();
}

const VitalsRules& VitalsRules::Get() {
  return RulesOfPlay::Get();
}

const MovementRules& MovementRules::Get() {
  return RulesOfPlay::Get();
}

const WornItemRules& WornItemRules::Get() {
  return RulesOfPlay::Get();
}

const PickupRules& PickupRules::Get() {
  return RulesOfPlay::Get();
}

const ScoringRules& ScoringRules::Get() {
  return RulesOfPlay::Get();
}

const BalancerRules& BalancerRules::Get() {
  return RulesOfPlay::Get();
}

const PremiumRules& PremiumRules::Get() {
  return RulesOfPlay::Get();
}

const ComebackRules& ComebackRules::Get() {
  return RulesOfPlay::Get();
}

const PriceRules& PriceRules::Get() {
  return RulesOfPlay::Get();
}

const EconomyRules& EconomyRules::Get() {
  return RulesOfPlay::Get();
}

const ModeRules& ModeRules::Get() {
  return RulesOfPlay::Get();
}

const WaveRules& WaveRules::Get() {
  return RulesOfPlay::Get();
}

void RulesOfPlay::Use(RulesOfPlay rules) {
  const std::scoped_lock lock(reading);
  Current() = std::move(rules);
  known.store(&*Current(), std::memory_order_release);
}

float CombatRules::ChainHitFactor(int hit) const {
  return chainHitFactors.at(std::clamp(hit, 0, static_cast<int>(chainHitFactors.size()) - 1));
}

float CombatRules::BlastShare(float distanceSquared, float reach) const {
  return 1 - (1 - blastEdgeShare) * distanceSquared / (reach * reach);
}

float VitalsRules::ArmourPickupRefill(float wornLimit, float room) const {
  return wornLimit <= smallWornArmour ? room : std::min(room, wornLimit * armourPickupShare);
}

bool ModeRules::IsLeftDuelATie(float elapsedSeconds, int score) const {
  return elapsedSeconds < duelTieSeconds || score < duelLeastScore;
}

bool ModeRules::IsDuelOpen(int pointsInRank) const {
  return pointsInRank >= duelRankPoints;
}

float ModeRules::CapturePointRate(int matchMinutes) const {
  const auto length = std::ranges::find(capturePointMinutes, matchMinutes);
  if (length == capturePointMinutes.end()) return capturePointRate;
  return capturePointRates.at(length - capturePointMinutes.begin());
}

bool ModeRules::IsCaptureWon(float points) const {
  return points >= capturePointsToWin;
}

bool ScoringRules::IsDoubleHeadShot(float secondsSincePrevious) const {
  return secondsSincePrevious < doubleHeadShotSeconds;
}

bool ScoringRules::IsRatedClockFull(float secondsLeft) const {
  return secondsLeft > ratedMatchLeastSecondsLeft;
}

bool ModeRules::IsLastStandingSoloWin(float secondsAlone) const {
  return secondsAlone > lastStandingSoloWinSeconds;
}

bool PremiumRules::IsMultiplierPopupDue(int menuVisits) const {
  return menuVisits > multiplierPopupMenuVisits;
}

bool ModeRules::IsSideTooLarge(int members, int others) const {
  return members >= largestTeam || (members >= 2 && others == 0);
}

float ModeRules::CoopBatchSeconds(double elapsedSeconds) const {
  const double matchSeconds = coopMatchMinutes * 60.0;
  for (size_t pace = 0; pace < coopBatchPaceShares.size(); ++pace) {
    if (elapsedSeconds <= coopBatchPaceShares[pace] * matchSeconds) return coopBatchSeconds.at(pace);
  }
  return coopBatchSeconds.back();
}

bool ModeRules::IsCoopFull(int creatures) const {
  return creatures >= coopMostCreatures;
}

float WaveRules::ArenaBatchSeconds(int batches) const {
  return batches >= arenaQuickAfterBatches ? arenaQuickBatchSeconds : arenaBatchSeconds;
}

bool WaveRules::IsLevelSpeedUp(int killsSinceSpeedUp) const {
  return killsSinceSpeedUp == levelSpeedUpKills;
}

float WaveRules::LevelBatchSeconds(float seconds, int killsSinceSpeedUp) const {
  if (!IsLevelSpeedUp(killsSinceSpeedUp) || seconds <= levelSpeedUpSeconds) return seconds;
  return seconds - levelSpeedUpSeconds;
}

float WaveRules::EnemyAttackInterval(float interval, int level) const {
  return interval * std::pow(enemyAttackIntervalStep, static_cast<float>(level));
}

float WaveRules::EnemyRunSpeed(float speed, int level) const {
  return speed * std::pow(enemyRunSpeedStep, static_cast<float>(level));
}

namespace {

// The factor of an early wave, or 1 after them, times the late factor once that many waves have gone.
float WaveFactor(const std::vector<float>& early, int wave, int lateAfter, float late) {
  const float first = wave >= 0 && wave < std::ssize(early) ? early[wave] : 1;
  return wave >= lateAfter ? first * late : first;
}

}  // namespace

float WaveRules::ArenaWaveSpeedFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveSpeedFactors, wave, arenaFasterAfterWaves, arenaLateSpeedFactor);
}

float WaveRules::ArenaWaveHealthFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveHealthFactors, wave, arenaTougherAfterWaves, arenaLateHealthFactor);
}

float WaveRules::CreatureTierFactor(int tier) const {
  return 1 + creatureTierStep * static_cast<float>(tier - 1);
}

float WaveRules::CreatureTierHealthFactor(int tier) const {
  return creatureTierHealthFactors.at(std::clamp(tier, 0, static_cast<int>(creatureTierHealthFactors.size()) - 1));
}

int WaveRules::WaveBatch(int alive, int toCome) const {
  return std::min({waveBatchSize, waveMostAlive - alive, toCome});
}

int WaveRules::CreatureTeleportSide(float draw) const {
  return static_cast<int>(std::ranges::upper_bound(creatureTeleportSideBounds, draw) -
                          creatureTeleportSideBounds.begin());
}

float WaveRules::LevelClockSeconds(int kills) const {
  return levelClockSeconds + levelClockSecondsPerKill * static_cast<float>(kills > 0 ? kills : levelKillGoal);
}

bool WaveRules::PointsAtLastEnemies(int killsLeft) const {
  return killsLeft <= pointerKillsLeft;
}

bool EconomyRules::IsAFirstKill(int kills) const {
  return kills <= firstKillsGoal;
}

bool EconomyRules::HasAllFirstKills(int kills) const {
  return kills >= firstKillsGoal;
}

float BalancerRules::BalancedFactor(float factor, float ratio) const {
  return Mathf::Clamp(factor, ratio < balancerWeakRatio ? 1.f : 0.f, ratio > balancerStrongRatio ? 1.f : 2.f);
}

int PriceRules::ArenaExperience(int score, int divisor) const {
  int experience = 0;
  for (size_t i = 0; i < arenaExperienceScores.size(); ++i) {
    if (score >= arenaExperienceScores[i] / divisor) experience = arenaExperience.at(i);
  }
  return experience;
}

}  // namespace quenzo
