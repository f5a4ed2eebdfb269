#include "game/core/definitions/rules_of_play.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/base/mathf.h"
#include "engine/scene/content_template.h"

namespace quenzo {
namespace {

using Member = std::variant<float RulesOfPlay::*, int RulesOfPlay::*, std::vector<float> RulesOfPlay::*,
                            std::vector<int> RulesOfPlay::*>;

// The weights of the pickups' draw: ammunition, health and armour.
constexpr int kPickupWeights = 3;
// A worn item's values, one for each of its levels.
constexpr int kWornLevels = 3;
// The packs of coins, and of gems, that the balancer boosts a buyer for.
constexpr int kBoostedPacks = 7;
// The kinds of a premium period.
constexpr int kPremiumKinds = 4;
// The tiers of the levels.
constexpr int kTiers = 6;
// The ratios of kills to deaths by which the balancer chooses a trial's length: low, middle and high.
constexpr int kRatioBands = 3;
// The bounds between the four places where a teleporting creature may come out.
constexpr int kTeleportSideBounds = 3;

struct Rule {
  std::string_view name;
  Member member;
  int length = 0;  // Of a list that must have so many numbers; 0 for any length from one.
};

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

constexpr std::array kRules = {
    Rule{"headShotFactor", &RulesOfPlay::headShotFactor},
    Rule{"blastEdgeShare", &RulesOfPlay::blastEdgeShare},
    Rule{"chainHitFactors", &RulesOfPlay::chainHitFactors},
    Rule{"shieldedDamageShare", &RulesOfPlay::shieldedDamageShare},
    Rule{"reflectedShare", &RulesOfPlay::reflectedShare},
    Rule{"creatureHeadHitFactor", &RulesOfPlay::creatureHeadHitFactor},
    Rule{"petBoostDamageFactor", &RulesOfPlay::petBoostDamageFactor},
    Rule{"petBoostDamageTakenShare", &RulesOfPlay::petBoostDamageTakenShare},
    Rule{"petSightDistance", &RulesOfPlay::petSightDistance},
    Rule{"petAttackSeconds", &RulesOfPlay::petAttackSeconds},
    Rule{"droneDeploySeconds", &RulesOfPlay::droneDeploySeconds},
    Rule{"mineArmSeconds", &RulesOfPlay::mineArmSeconds},
    Rule{"hopperPopUpLeadSeconds", &RulesOfPlay::hopperPopUpLeadSeconds},
    Rule{"stunWaveRadius", &RulesOfPlay::stunWaveRadius},
    Rule{"groundSlamRadius", &RulesOfPlay::groundSlamRadius},
    Rule{"groundSlamTickShare", &RulesOfPlay::groundSlamTickShare},
    Rule{"groundSlamTickSeconds", &RulesOfPlay::groundSlamTickSeconds},
    Rule{"groundSlamTicks", &RulesOfPlay::groundSlamTicks},
    Rule{"groundSlamIntervalSeconds", &RulesOfPlay::groundSlamIntervalSeconds},
    Rule{"fireSweepAhead", &RulesOfPlay::fireSweepAhead},
    Rule{"fireSweepHalfSize", &RulesOfPlay::fireSweepHalfSize, 3},
    Rule{"fireSweepTickShare", &RulesOfPlay::fireSweepTickShare},
    Rule{"fireSweepTickSeconds", &RulesOfPlay::fireSweepTickSeconds},
    Rule{"fireSweepTicks", &RulesOfPlay::fireSweepTicks},
    Rule{"speedBoostSeconds", &RulesOfPlay::speedBoostSeconds},
    Rule{"regenerationSeconds", &RulesOfPlay::regenerationSeconds},
    Rule{"mightSeconds", &RulesOfPlay::mightSeconds},
    Rule{"cloakSeconds", &RulesOfPlay::cloakSeconds},
    Rule{"jetpackSeconds", &RulesOfPlay::jetpackSeconds},
    Rule{"turretSeconds", &RulesOfPlay::turretSeconds},
    Rule{"mechSeconds", &RulesOfPlay::mechSeconds},
    Rule{"peacefulEffectSeconds", &RulesOfPlay::peacefulEffectSeconds},
    Rule{"speedBoostFactor", &RulesOfPlay::speedBoostFactor},
    Rule{"speedBoostGravityFactor", &RulesOfPlay::speedBoostGravityFactor},
    Rule{"baseArmour", &RulesOfPlay::baseArmour},
    Rule{"smallWornArmour", &RulesOfPlay::smallWornArmour},
    Rule{"armourPickupShare", &RulesOfPlay::armourPickupShare},
    Rule{"airJumpFactor", &RulesOfPlay::airJumpFactor},
    Rule{"boosterFactor", &RulesOfPlay::boosterFactor},
    Rule{"wornSmallBonuses", &RulesOfPlay::wornSmallBonuses, kWornLevels},
    Rule{"wornLargeBonuses", &RulesOfPlay::wornLargeBonuses, kWornLevels},
    Rule{"wornArmourPoints", &RulesOfPlay::wornArmourPoints, kWornLevels},
    Rule{"wornEffectSeconds", &RulesOfPlay::wornEffectSeconds, kWornLevels},
    Rule{"wornAllRoundBonus", &RulesOfPlay::wornAllRoundBonus},
    Rule{"wornDamageBonus", &RulesOfPlay::wornDamageBonus},
    Rule{"pirateHatAgility", &RulesOfPlay::pirateHatAgility},
    Rule{"aviatorCapAgility", &RulesOfPlay::aviatorCapAgility},
    Rule{"championCrownAgility", &RulesOfPlay::championCrownAgility},
    Rule{"customCapeAgility", &RulesOfPlay::customCapeAgility},
    Rule{"hardHatSpeedBonus", &RulesOfPlay::hardHatSpeedBonus},
    Rule{"championCrownArmour", &RulesOfPlay::championCrownArmour},
    Rule{"medicCapeRegainSeconds", &RulesOfPlay::medicCapeRegainSeconds, kWornLevels},
    Rule{"stagCrownRegainSeconds", &RulesOfPlay::stagCrownRegainSeconds},
    Rule{"hardHatBlastShare", &RulesOfPlay::hardHatBlastShare},
    Rule{"hornedHelmBlastShare", &RulesOfPlay::hornedHelmBlastShare},
    Rule{"shadowHoodBlastShare", &RulesOfPlay::shadowHoodBlastShare},
    Rule{"blasterCapeShares", &RulesOfPlay::blasterCapeShares, kWornLevels},
    Rule{"rangerHatDamageBonus", &RulesOfPlay::rangerHatDamageBonus},
    Rule{"topHatDamageBonus", &RulesOfPlay::topHatDamageBonus},
    Rule{"pirateHatDamageBonus", &RulesOfPlay::pirateHatDamageBonus},
    Rule{"pumpkinMaskDamageBonus", &RulesOfPlay::pumpkinMaskDamageBonus},
    Rule{"bombardierCapDamageBonus", &RulesOfPlay::bombardierCapDamageBonus},
    Rule{"aviatorCapProjectileBonus", &RulesOfPlay::aviatorCapProjectileBonus},
    Rule{"hunterBootsCloakSeconds", &RulesOfPlay::hunterBootsCloakSeconds, kWornLevels},
    Rule{"stagCrownEffectSeconds", &RulesOfPlay::stagCrownEffectSeconds},
    Rule{"pickupWeights", &RulesOfPlay::pickupWeights, kPickupWeights},
    Rule{"coopPickupWeights", &RulesOfPlay::coopPickupWeights, kPickupWeights},
    Rule{"duelPickupWeights", &RulesOfPlay::duelPickupWeights, kPickupWeights},
    Rule{"healingMapPickupWeights", &RulesOfPlay::healingMapPickupWeights, kPickupWeights},
    Rule{"sparseMapPickupWeights", &RulesOfPlay::sparseMapPickupWeights, kPickupWeights},
    Rule{"offlinePickupWeights", &RulesOfPlay::offlinePickupWeights, kPickupWeights},
    Rule{"pickupSeconds", &RulesOfPlay::pickupSeconds},
    Rule{"zonePickups", &RulesOfPlay::zonePickups},
    Rule{"duelPickupSeconds", &RulesOfPlay::duelPickupSeconds},
    Rule{"duelPickups", &RulesOfPlay::duelPickups},
    Rule{"wavePickupSeconds", &RulesOfPlay::wavePickupSeconds},
    Rule{"wavePickups", &RulesOfPlay::wavePickups},
    Rule{"deathDropPercent", &RulesOfPlay::deathDropPercent},
    Rule{"deathDropGemPercent", &RulesOfPlay::deathDropGemPercent},
    Rule{"dropSeconds", &RulesOfPlay::dropSeconds},
    Rule{"gemSeconds", &RulesOfPlay::gemSeconds},
    Rule{"healthPickupShare", &RulesOfPlay::healthPickupShare},
    Rule{"fullPickupPoints", &RulesOfPlay::fullPickupPoints},
    Rule{"fullAmmunitionPoints", &RulesOfPlay::fullAmmunitionPoints},
    Rule{"levelPickupCoins", &RulesOfPlay::levelPickupCoins},
    Rule{"levelPickupGems", &RulesOfPlay::levelPickupGems},
    Rule{"matchPickupGems", &RulesOfPlay::matchPickupGems},
    Rule{"weaponPickupReach", &RulesOfPlay::weaponPickupReach},
    Rule{"coopDeathPoints", &RulesOfPlay::coopDeathPoints},
    Rule{"creatureHitPoints", &RulesOfPlay::creatureHitPoints},
    Rule{"beginnerBelowLevel", &RulesOfPlay::beginnerBelowLevel},
    Rule{"beginnerLeastScore", &RulesOfPlay::beginnerLeastScore},
    Rule{"doubleHeadShotSeconds", &RulesOfPlay::doubleHeadShotSeconds},
    Rule{"leaveGraceSeconds", &RulesOfPlay::leaveGraceSeconds},
    Rule{"leagueLossLeastSeconds", &RulesOfPlay::leagueLossLeastSeconds},
    Rule{"leagueLossLeastDuelSeconds", &RulesOfPlay::leagueLossLeastDuelSeconds},
    Rule{"leagueDemotionGrace", &RulesOfPlay::leagueDemotionGrace},
    Rule{"resultContinueSeconds", &RulesOfPlay::resultContinueSeconds},
    Rule{"resultFriendRequests", &RulesOfPlay::resultFriendRequests},
    Rule{"ratedMatchLeastSecondsLeft", &RulesOfPlay::ratedMatchLeastSecondsLeft},
    Rule{"balancerClaimSeconds", &RulesOfPlay::balancerClaimSeconds},
    Rule{"balancerBoostFactor", &RulesOfPlay::balancerBoostFactor},
    Rule{"balancerHandicapFactor", &RulesOfPlay::balancerHandicapFactor},
    Rule{"balancerLoadoutFactor", &RulesOfPlay::balancerLoadoutFactor},
    Rule{"balancerLoadoutSeconds", &RulesOfPlay::balancerLoadoutSeconds},
    Rule{"balancerEventFactor", &RulesOfPlay::balancerEventFactor},
    Rule{"balancerEventSeconds", &RulesOfPlay::balancerEventSeconds},
    Rule{"balancerBoughtItemSeconds", &RulesOfPlay::balancerBoughtItemSeconds},
    Rule{"balancerPackSeconds", &RulesOfPlay::balancerPackSeconds, kBoostedPacks},
    Rule{"balancerWeakRatio", &RulesOfPlay::balancerWeakRatio},
    Rule{"balancerStrongRatio", &RulesOfPlay::balancerStrongRatio},
    Rule{"premiumRewardFactor", &RulesOfPlay::premiumRewardFactor},
    Rule{"premiumPurchaseFactors", &RulesOfPlay::premiumPurchaseFactors, kPremiumKinds},
    Rule{"multiplierPopupMenuVisits", &RulesOfPlay::multiplierPopupMenuVisits},
    Rule{"killerViewSeconds", &RulesOfPlay::killerViewSeconds},
    Rule{"spawnProtectionSeconds", &RulesOfPlay::spawnProtectionSeconds},
    Rule{"rejoinCountdownSeconds", &RulesOfPlay::rejoinCountdownSeconds},
    Rule{"largestTeam", &RulesOfPlay::largestTeam},
    Rule{"trainingRewardCoins", &RulesOfPlay::trainingRewardCoins},
    Rule{"trainingRewardGems", &RulesOfPlay::trainingRewardGems},
    Rule{"trainingRewardExperience", &RulesOfPlay::trainingRewardExperience},
    Rule{"ammoRefillPrice", &RulesOfPlay::ammoRefillPrice},
    Rule{"healPrice", &RulesOfPlay::healPrice},
    Rule{"skinPainterPrice", &RulesOfPlay::skinPainterPrice},
    Rule{"lastStandingAccessPrice", &RulesOfPlay::lastStandingAccessPrice},
    Rule{"captureTheFlagAccessPrice", &RulesOfPlay::captureTheFlagAccessPrice},
    Rule{"speedBoostPrice", &RulesOfPlay::speedBoostPrice},
    Rule{"mightPrice", &RulesOfPlay::mightPrice},
    Rule{"regenerationPrice", &RulesOfPlay::regenerationPrice},
    Rule{"unlistedItemPrice", &RulesOfPlay::unlistedItemPrice},
    Rule{"consumableUpgradePrice", &RulesOfPlay::consumableUpgradePrice},
    Rule{"serverSaleMostPercent", &RulesOfPlay::serverSaleMostPercent},
    Rule{"unpricedItemPrice", &RulesOfPlay::unpricedItemPrice},
    Rule{"weaponPriceStep", &RulesOfPlay::weaponPriceStep},
    Rule{"threeStarExperience", &RulesOfPlay::threeStarExperience},
    Rule{"arenaExperienceScores", &RulesOfPlay::arenaExperienceScores},
    Rule{"arenaExperience", &RulesOfPlay::arenaExperience},
    Rule{"dailyGiftCoins", &RulesOfPlay::dailyGiftCoins},
    Rule{"lobbyGiftLeastLevel", &RulesOfPlay::lobbyGiftLeastLevel},
    Rule{"levelUpBonusLevel", &RulesOfPlay::levelUpBonusLevel},
    Rule{"promotionPackFactor", &RulesOfPlay::promotionPackFactor},
    Rule{"devicePromotionDays", &RulesOfPlay::devicePromotionDays},
    Rule{"devicePromotionHoldOffDays", &RulesOfPlay::devicePromotionHoldOffDays},
    Rule{"freeRewardBoxSeconds", &RulesOfPlay::freeRewardBoxSeconds},
    Rule{"starterBoxOpenings", &RulesOfPlay::starterBoxOpenings},
    Rule{"pageVisitRewardGems", &RulesOfPlay::pageVisitRewardGems},
    Rule{"signInRewardGems", &RulesOfPlay::signInRewardGems},
    Rule{"coinsPerGem", &RulesOfPlay::coinsPerGem},
    Rule{"offerDiscountPercent", &RulesOfPlay::offerDiscountPercent},
    Rule{"offerMostUsualDiscountPercent", &RulesOfPlay::offerMostUsualDiscountPercent},
    Rule{"offerMostDiscountPercent", &RulesOfPlay::offerMostDiscountPercent},
    Rule{"offerSeconds", &RulesOfPlay::offerSeconds},
    Rule{"offerLeastSeconds", &RulesOfPlay::offerLeastSeconds},
    Rule{"trialMatches", &RulesOfPlay::trialMatches},
    Rule{"trialMatchesByRatio", &RulesOfPlay::trialMatchesByRatio, kRatioBands},
    Rule{"firstKillsGoal", &RulesOfPlay::firstKillsGoal},
    Rule{"eggFallbackHatchSeconds", &RulesOfPlay::eggFallbackHatchSeconds},
    Rule{"surplusPetCopyCoins", &RulesOfPlay::surplusPetCopyCoins},
    Rule{"coopMatchMinutes", &RulesOfPlay::coopMatchMinutes},
    Rule{"localMatchMinutes", &RulesOfPlay::localMatchMinutes},
    Rule{"lastStandingMinutes", &RulesOfPlay::lastStandingMinutes},
    Rule{"peacefulMinutes", &RulesOfPlay::peacefulMinutes},
    Rule{"roomMatchMinutes", &RulesOfPlay::roomMatchMinutes},
    Rule{"coopRoomPlayers", &RulesOfPlay::coopRoomPlayers},
    Rule{"lastStandingRoomPlayers", &RulesOfPlay::lastStandingRoomPlayers},
    Rule{"duelRoomPlayers", &RulesOfPlay::duelRoomPlayers},
    Rule{"roomPlayers", &RulesOfPlay::roomPlayers},
    Rule{"lastStandingSoloWinSeconds", &RulesOfPlay::lastStandingSoloWinSeconds},
    Rule{"coopBatchSeconds", &RulesOfPlay::coopBatchSeconds, 3},
    Rule{"coopBatchPaceShares", &RulesOfPlay::coopBatchPaceShares, 2},
    Rule{"coopMostCreatures", &RulesOfPlay::coopMostCreatures},
    Rule{"coopSparseLevel", &RulesOfPlay::coopSparseLevel},
    Rule{"captureSeconds", &RulesOfPlay::captureSeconds},
    Rule{"capturePlayerGain", &RulesOfPlay::capturePlayerGain},
    Rule{"captureMostCounted", &RulesOfPlay::captureMostCounted},
    Rule{"capturePointRate", &RulesOfPlay::capturePointRate},
    Rule{"capturePointMinutes", &RulesOfPlay::capturePointMinutes},
    Rule{"capturePointRates", &RulesOfPlay::capturePointRates},
    Rule{"capturePointsToWin", &RulesOfPlay::capturePointsToWin},
    Rule{"duelSeconds", &RulesOfPlay::duelSeconds},
    Rule{"duelCountdownSeconds", &RulesOfPlay::duelCountdownSeconds},
    Rule{"duelGraceSeconds", &RulesOfPlay::duelGraceSeconds},
    Rule{"duelPauseSeconds", &RulesOfPlay::duelPauseSeconds},
    Rule{"duelLastGraceSeconds", &RulesOfPlay::duelLastGraceSeconds},
    Rule{"duelTieSeconds", &RulesOfPlay::duelTieSeconds},
    Rule{"duelLeastScore", &RulesOfPlay::duelLeastScore},
    Rule{"duelRankPoints", &RulesOfPlay::duelRankPoints},
    Rule{"arenaBatchSeconds", &RulesOfPlay::arenaBatchSeconds},
    Rule{"arenaQuickBatchSeconds", &RulesOfPlay::arenaQuickBatchSeconds},
    Rule{"arenaQuickAfterBatches", &RulesOfPlay::arenaQuickAfterBatches},
    Rule{"levelSpeedUpKills", &RulesOfPlay::levelSpeedUpKills},
    Rule{"levelSpeedUpSeconds", &RulesOfPlay::levelSpeedUpSeconds},
    Rule{"waveRestSeconds", &RulesOfPlay::waveRestSeconds},
    Rule{"waveCountdownSeconds", &RulesOfPlay::waveCountdownSeconds},
    Rule{"arenaWeaponDropSeconds", &RulesOfPlay::arenaWeaponDropSeconds},
    Rule{"arenaWeaponDrops", &RulesOfPlay::arenaWeaponDrops},
    Rule{"enemyAttackIntervalStep", &RulesOfPlay::enemyAttackIntervalStep},
    Rule{"enemyRunSpeedStep", &RulesOfPlay::enemyRunSpeedStep},
    Rule{"arenaEarlyWaveSpeedFactors", &RulesOfPlay::arenaEarlyWaveSpeedFactors},
    Rule{"arenaEarlyWaveHealthFactors", &RulesOfPlay::arenaEarlyWaveHealthFactors},
    Rule{"arenaFasterAfterWaves", &RulesOfPlay::arenaFasterAfterWaves},
    Rule{"arenaLateSpeedFactor", &RulesOfPlay::arenaLateSpeedFactor},
    Rule{"arenaTougherAfterWaves", &RulesOfPlay::arenaTougherAfterWaves},
    Rule{"arenaLateHealthFactor", &RulesOfPlay::arenaLateHealthFactor},
    Rule{"creatureTierStep", &RulesOfPlay::creatureTierStep},
    Rule{"creatureTierHealthFactors", &RulesOfPlay::creatureTierHealthFactors, kTiers},
    Rule{"creatureTeleportSideBounds", &RulesOfPlay::creatureTeleportSideBounds, kTeleportSideBounds},
    Rule{"trainingKillGoal", &RulesOfPlay::trainingKillGoal},
    Rule{"levelKillGoal", &RulesOfPlay::levelKillGoal},
    Rule{"arenaWaveKills", &RulesOfPlay::arenaWaveKills},
    Rule{"waveBatchSize", &RulesOfPlay::waveBatchSize},
    Rule{"waveMostAlive", &RulesOfPlay::waveMostAlive},
    Rule{"levelClockSeconds", &RulesOfPlay::levelClockSeconds},
    Rule{"levelClockSecondsPerKill", &RulesOfPlay::levelClockSecondsPerKill},
    Rule{"pointerKillsLeft", &RulesOfPlay::pointerKillsLeft},
    Rule{"huntingRunSpeed", &RulesOfPlay::huntingRunSpeed},
    Rule{"huntingRunAnimationSpeed", &RulesOfPlay::huntingRunAnimationSpeed},
    Rule{"huntingSightRange", &RulesOfPlay::huntingSightRange},
};

const Rule& Named(const ContentNode& name) {
  const auto found = std::ranges::find(kRules, name.Text(), &Rule::name);
  if (found == kRules.end()) name.Fail(fmt::format("there is no rule '{}'", name.Text()));
  return *found;
}

// A list rule takes a list of one or more numbers, or of its length; any other takes one number.
void Assign(RulesOfPlay& rules, const Rule& rule, const ContentNode& value) {
  std::visit(
      [&]<class T>(T RulesOfPlay::* member) {
        if constexpr (kIsList<T>) {
          if (!value.IsList() || value.Items().empty())
            value.Fail(fmt::format("the rule '{}' takes a list of numbers", rule.name));
          if (rule.length > 0 && std::ssize(value.Items()) != rule.length)
            value.Fail(fmt::format("the rule '{}' takes a list of {} numbers", rule.name, rule.length));
        } else if (!value.IsScalar()) {
          value.Fail(fmt::format("the rule '{}' takes a number", rule.name));
        }
        rules.*member = value.As<T>();
      },
      rule.member);
}

std::optional<RulesOfPlay>& Current() {
  static std::optional<RulesOfPlay> rules;
  return rules;
}

}  // namespace

RulesOfPlay RulesOfPlay::Read(const ContentNode& table) {
  RulesOfPlay rules;
  std::set<std::string_view> given;
  ContentNode capturePointRates;
  ContentNode teleportSideBounds;
  ContentNode arenaExperience;
  ContentNode arenaExperienceScores;
  for (const ContentNode& row : TableRows(table)) {
    const ContentNode& name = row.Require("rule");
    const Rule& rule = Named(name);
    if (!given.insert(rule.name).second) name.Fail(fmt::format("the rule '{}' is given twice", rule.name));
    Assign(rules, rule, row.Require("value"));
    if (rule.name == "capturePointRates") capturePointRates = row.Require("value");
    if (rule.name == "creatureTeleportSideBounds") teleportSideBounds = row.Require("value");
    if (rule.name == "arenaExperience") arenaExperience = row.Require("value");
    if (rule.name == "arenaExperienceScores") arenaExperienceScores = row.Require("value");
  }
  for (const Rule& rule : kRules) {
    if (!given.contains(rule.name)) table.Fail(fmt::format("the rule '{}' is missing", rule.name));
  }
  if (rules.capturePointRates.size() != rules.capturePointMinutes.size())
    capturePointRates.Fail(
        fmt::format("the rule 'capturePointRates' takes a list of {} numbers, one for each of "
                    "'capturePointMinutes'",
                    rules.capturePointMinutes.size()));
  if (!std::ranges::is_sorted(rules.creatureTeleportSideBounds))
    teleportSideBounds.Fail("the rule 'creatureTeleportSideBounds' takes bounds from the least to the greatest");
  if (rules.arenaExperience.size() != rules.arenaExperienceScores.size())
    arenaExperience.Fail(
        fmt::format("the rule 'arenaExperience' takes a list of {} numbers, one for each of "
                    "'arenaExperienceScores'",
                    rules.arenaExperienceScores.size()));
  if (!std::ranges::is_sorted(rules.arenaExperienceScores))
    arenaExperienceScores.Fail("the rule 'arenaExperienceScores' takes scores from the least to the greatest");
  return rules;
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

void RulesOfPlay::Use(RulesOfPlay rules) {
  const std::scoped_lock lock(reading);
  Current() = std::move(rules);
  known.store(&*Current(), std::memory_order_release);
}

float RulesOfPlay::ChainHitFactor(int hit) const {
  return chainHitFactors.at(std::clamp(hit, 0, static_cast<int>(chainHitFactors.size()) - 1));
}

float RulesOfPlay::BlastShare(float distanceSquared, float reach) const {
  return 1 - (1 - blastEdgeShare) * distanceSquared / (reach * reach);
}

float RulesOfPlay::ArmourPickupRefill(float wornLimit, float room) const {
  return wornLimit <= smallWornArmour ? room : std::min(room, wornLimit * armourPickupShare);
}

bool RulesOfPlay::IsLeftDuelATie(float elapsedSeconds, int score) const {
  return elapsedSeconds < duelTieSeconds || score < duelLeastScore;
}

bool RulesOfPlay::IsDuelOpen(int pointsInRank) const {
  return pointsInRank >= duelRankPoints;
}

float RulesOfPlay::CapturePointRate(int matchMinutes) const {
  const auto length = std::ranges::find(capturePointMinutes, matchMinutes);
  if (length == capturePointMinutes.end()) return capturePointRate;
  return capturePointRates.at(length - capturePointMinutes.begin());
}

bool RulesOfPlay::IsCaptureWon(float points) const {
  return points >= capturePointsToWin;
}

bool RulesOfPlay::IsDoubleHeadShot(float secondsSincePrevious) const {
  return secondsSincePrevious < doubleHeadShotSeconds;
}

bool RulesOfPlay::IsRatedClockFull(float secondsLeft) const {
  return secondsLeft > ratedMatchLeastSecondsLeft;
}

bool RulesOfPlay::IsLastStandingSoloWin(float secondsAlone) const {
  return secondsAlone > lastStandingSoloWinSeconds;
}

bool RulesOfPlay::IsMultiplierPopupDue(int menuVisits) const {
  return menuVisits > multiplierPopupMenuVisits;
}

bool RulesOfPlay::IsSideTooLarge(int members, int others) const {
  return members >= largestTeam || (members >= 2 && others == 0);
}

float RulesOfPlay::CoopBatchSeconds(double elapsedSeconds) const {
  const double matchSeconds = coopMatchMinutes * 60.0;
  for (size_t pace = 0; pace < coopBatchPaceShares.size(); ++pace) {
    if (elapsedSeconds <= coopBatchPaceShares[pace] * matchSeconds) return coopBatchSeconds.at(pace);
  }
  return coopBatchSeconds.back();
}

bool RulesOfPlay::IsCoopFull(int creatures) const {
  return creatures >= coopMostCreatures;
}

float RulesOfPlay::ArenaBatchSeconds(int batches) const {
  return batches >= arenaQuickAfterBatches ? arenaQuickBatchSeconds : arenaBatchSeconds;
}

bool RulesOfPlay::IsLevelSpeedUp(int killsSinceSpeedUp) const {
  return killsSinceSpeedUp == levelSpeedUpKills;
}

float RulesOfPlay::LevelBatchSeconds(float seconds, int killsSinceSpeedUp) const {
  if (!IsLevelSpeedUp(killsSinceSpeedUp) || seconds <= levelSpeedUpSeconds) return seconds;
  return seconds - levelSpeedUpSeconds;
}

float RulesOfPlay::EnemyAttackInterval(float interval, int level) const {
  return interval * std::pow(enemyAttackIntervalStep, static_cast<float>(level));
}

float RulesOfPlay::EnemyRunSpeed(float speed, int level) const {
  return speed * std::pow(enemyRunSpeedStep, static_cast<float>(level));
}

namespace {

// The factor of an early wave, or 1 after them, times the late factor once that many waves have gone.
float WaveFactor(const std::vector<float>& early, int wave, int lateAfter, float late) {
  const float first = wave >= 0 && wave < std::ssize(early) ? early[wave] : 1;
  return wave >= lateAfter ? first * late : first;
}

}  // namespace

float RulesOfPlay::ArenaWaveSpeedFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveSpeedFactors, wave, arenaFasterAfterWaves, arenaLateSpeedFactor);
}

float RulesOfPlay::ArenaWaveHealthFactor(int wave) const {
  return WaveFactor(arenaEarlyWaveHealthFactors, wave, arenaTougherAfterWaves, arenaLateHealthFactor);
}

float RulesOfPlay::CreatureTierFactor(int tier) const {
  return 1 + creatureTierStep * static_cast<float>(tier - 1);
}

float RulesOfPlay::CreatureTierHealthFactor(int tier) const {
  return creatureTierHealthFactors.at(std::clamp(tier, 0, static_cast<int>(creatureTierHealthFactors.size()) - 1));
}

int RulesOfPlay::WaveBatch(int alive, int toCome) const {
  return std::min({waveBatchSize, waveMostAlive - alive, toCome});
}

int RulesOfPlay::CreatureTeleportSide(float draw) const {
  return static_cast<int>(std::ranges::upper_bound(creatureTeleportSideBounds, draw) -
                          creatureTeleportSideBounds.begin());
}

float RulesOfPlay::LevelClockSeconds(int kills) const {
  return levelClockSeconds + levelClockSecondsPerKill * static_cast<float>(kills > 0 ? kills : levelKillGoal);
}

bool RulesOfPlay::PointsAtLastEnemies(int killsLeft) const {
  return killsLeft <= pointerKillsLeft;
}

bool RulesOfPlay::IsAFirstKill(int kills) const {
  return kills <= firstKillsGoal;
}

bool RulesOfPlay::HasAllFirstKills(int kills) const {
  return kills >= firstKillsGoal;
}

float RulesOfPlay::BalancedFactor(float factor, float ratio) const {
  return Mathf::Clamp(factor, ratio < balancerWeakRatio ? 1.f : 0.f, ratio > balancerStrongRatio ? 1.f : 2.f);
}

int RulesOfPlay::ArenaExperience(int score, int divisor) const {
  int experience = 0;
  for (size_t i = 0; i < arenaExperienceScores.size(); ++i) {
    if (score >= arenaExperienceScores[i] / divisor) experience = arenaExperience.at(i);
  }
  return experience;
}

}  // namespace quenzo
