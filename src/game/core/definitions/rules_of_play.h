#pragma once

#include <string_view>
#include <vector>

#include "engine/base/content_node.h"

namespace quenzo {

// The numbers of the rules of play that a designer tunes, one row each in tables/rules_of_play.yaml, which says what
// each is. They are read once, at start-up; whatever applies a rule takes its number from here.
struct RulesOfPlay {
  static constexpr char kTable[] = "tables/rules_of_play.yaml";

  // Combat.
  float headShotFactor = 0;
  float blastEdgeShare = 0;
  std::vector<float> chainHitFactors;
  float shieldedDamageShare = 0;
  float reflectedShare = 0;
  float creatureHeadHitFactor = 0;
  float petBoostDamageFactor = 0;
  float petBoostDamageTakenShare = 0;
  float petSightDistance = 0;
  float petAttackSeconds = 0;
  float droneDeploySeconds = 0;
  float mineArmSeconds = 0;
  float hopperPopUpLeadSeconds = 0;

  // Gadgets. A burn's tick deals a share of the gadget's damage.
  float stunWaveRadius = 0;
  float groundSlamRadius = 0;
  float groundSlamTickShare = 0;
  float groundSlamTickSeconds = 0;
  int groundSlamTicks = 0;
  float groundSlamIntervalSeconds = 0;
  float fireSweepAhead = 0;
  std::vector<float> fireSweepHalfSize;
  float fireSweepTickShare = 0;
  float fireSweepTickSeconds = 0;
  int fireSweepTicks = 0;

  // Timed item effects: the seconds that each lasts, and what the speed boost does while it lasts.
  float speedBoostSeconds = 0;
  float regenerationSeconds = 0;
  float mightSeconds = 0;
  float cloakSeconds = 0;
  float jetpackSeconds = 0;
  float turretSeconds = 0;
  float mechSeconds = 0;
  float peacefulEffectSeconds = 0;
  float speedBoostFactor = 0;
  float speedBoostGravityFactor = 0;

  // Vitals.
  float baseArmour = 0;
  float smallWornArmour = 0;
  float armourPickupShare = 0;

  // Movement.
  float airJumpFactor = 0;
  float boosterFactor = 0;

  // The worn items. A list of three gives an item's value at each of its levels, weakest first.
  std::vector<float> wornSmallBonuses;
  std::vector<float> wornLargeBonuses;
  std::vector<float> wornArmourPoints;
  std::vector<float> wornEffectSeconds;
  float wornAllRoundBonus = 0;
  float wornDamageBonus = 0;
  float pirateHatAgility = 0;
  float aviatorCapAgility = 0;
  float championCrownAgility = 0;
  float customCapeAgility = 0;
  float hardHatSpeedBonus = 0;
  float championCrownArmour = 0;
  std::vector<float> medicCapeRegainSeconds;
  float stagCrownRegainSeconds = 0;
  float hardHatBlastShare = 0;
  float hornedHelmBlastShare = 0;
  float shadowHoodBlastShare = 0;
  std::vector<float> blasterCapeShares;
  float rangerHatDamageBonus = 0;
  float topHatDamageBonus = 0;
  float pirateHatDamageBonus = 0;
  float pumpkinMaskDamageBonus = 0;
  float bombardierCapDamageBonus = 0;
  float aviatorCapProjectileBonus = 0;
  std::vector<float> hunterBootsCloakSeconds;
  float stagCrownEffectSeconds = 0;

  // Pickups. A list of weights gives those of ammunition, health and armour, in that order.
  std::vector<int> pickupWeights;
  std::vector<int> coopPickupWeights;
  std::vector<int> duelPickupWeights;
  std::vector<int> healingMapPickupWeights;
  std::vector<int> sparseMapPickupWeights;
  std::vector<int> offlinePickupWeights;
  float pickupSeconds = 0;
  int zonePickups = 0;
  float duelPickupSeconds = 0;
  int duelPickups = 0;
  float wavePickupSeconds = 0;
  int wavePickups = 0;
  int deathDropPercent = 0;
  int deathDropGemPercent = 0;
  float dropSeconds = 0;
  float gemSeconds = 0;
  float healthPickupShare = 0;
  int fullPickupPoints = 0;
  int fullAmmunitionPoints = 0;
  int levelPickupCoins = 0;
  int levelPickupGems = 0;
  int matchPickupGems = 0;
  float weaponPickupReach = 0;

  // Scoring and leaving.
  int coopDeathPoints = 0;
  int creatureHitPoints = 0;
  int beginnerBelowLevel = 0;
  int beginnerLeastScore = 0;
  float doubleHeadShotSeconds = 0;
  float leaveGraceSeconds = 0;
  float leagueLossLeastSeconds = 0;
  float leagueLossLeastDuelSeconds = 0;
  int leagueDemotionGrace = 0;
  float resultContinueSeconds = 0;
  int resultFriendRequests = 0;
  float ratedMatchLeastSecondsLeft = 0;

  // The balancer's boosts, while its settings give none. A boost multiplies the damage that the player deals.
  float balancerClaimSeconds = 0;
  float balancerBoostFactor = 0;
  float balancerHandicapFactor = 0;
  float balancerLoadoutFactor = 0;
  float balancerLoadoutSeconds = 0;
  float balancerEventFactor = 0;
  float balancerEventSeconds = 0;
  float balancerBoughtItemSeconds = 0;
  std::vector<float> balancerPackSeconds;
  float balancerWeakRatio = 0;
  float balancerStrongRatio = 0;

  // The premium account, by the kind of its running period: a day, three days, a week and a month.
  int premiumRewardFactor = 0;
  std::vector<float> premiumPurchaseFactors;
  int multiplierPopupMenuVisits = 0;

  // Coming back.
  float killerViewSeconds = 0;
  float spawnProtectionSeconds = 0;
  float rejoinCountdownSeconds = 0;

  // Prices in coins, and rewards.
  int trainingRewardCoins = 0;
  int trainingRewardGems = 0;
  int trainingRewardExperience = 0;
  int ammoRefillPrice = 0;
  int healPrice = 0;
  int skinPainterPrice = 0;
  int lastStandingAccessPrice = 0;
  int captureTheFlagAccessPrice = 0;
  int speedBoostPrice = 0;
  int mightPrice = 0;
  int regenerationPrice = 0;
  int unlistedItemPrice = 0;
  int consumableUpgradePrice = 0;
  int serverSaleMostPercent = 0;
  int unpricedItemPrice = 0;
  int weaponPriceStep = 0;
  int threeStarExperience = 0;
  std::vector<int> arenaExperienceScores;
  std::vector<int> arenaExperience;
  int dailyGiftCoins = 0;
  int lobbyGiftLeastLevel = 0;
  int levelUpBonusLevel = 0;
  int promotionPackFactor = 0;
  int devicePromotionDays = 0;
  int devicePromotionHoldOffDays = 0;

  // The economy: the reward box, the one-time rewards in gems, a gem in coins, the offers' discounts in percent and
  // their seconds, a trial's matches (by a low, middle and high ratio of kills to deaths) and the first kills counted.
  int freeRewardBoxSeconds = 0;
  int starterBoxOpenings = 0;
  int pageVisitRewardGems = 0;
  int signInRewardGems = 0;
  float coinsPerGem = 0;
  int offerDiscountPercent = 0;
  int offerMostUsualDiscountPercent = 0;
  int offerMostDiscountPercent = 0;
  float offerSeconds = 0;
  float offerLeastSeconds = 0;
  int trialMatches = 0;
  std::vector<int> trialMatchesByRatio;
  int firstKillsGoal = 0;
  int eggFallbackHatchSeconds = 0;
  int surplusPetCopyCoins = 0;

  // Modes.
  int coopMatchMinutes = 0;
  int localMatchMinutes = 0;
  int lastStandingMinutes = 0;
  int peacefulMinutes = 0;
  int roomMatchMinutes = 0;
  int coopRoomPlayers = 0;
  int lastStandingRoomPlayers = 0;
  int duelRoomPlayers = 0;
  int roomPlayers = 0;
  float lastStandingSoloWinSeconds = 0;
  std::vector<float> coopBatchSeconds;
  std::vector<float> coopBatchPaceShares;
  int coopMostCreatures = 0;
  int coopSparseLevel = 0;
  int largestTeam = 0;
  float captureSeconds = 0;
  float capturePlayerGain = 0;
  int captureMostCounted = 0;
  float capturePointRate = 0;
  std::vector<int> capturePointMinutes;
  std::vector<float> capturePointRates;
  float capturePointsToWin = 0;
  float duelSeconds = 0;
  float duelCountdownSeconds = 0;
  float duelGraceSeconds = 0;
  float duelPauseSeconds = 0;
  float duelLastGraceSeconds = 0;
  float duelTieSeconds = 0;
  int duelLeastScore = 0;
  int duelRankPoints = 0;

  // Waves.
  float arenaBatchSeconds = 0;
  float arenaQuickBatchSeconds = 0;
  int arenaQuickAfterBatches = 0;
  int levelSpeedUpKills = 0;
  float levelSpeedUpSeconds = 0;
  float waveRestSeconds = 0;
  int waveCountdownSeconds = 0;
  float arenaWeaponDropSeconds = 0;
  int arenaWeaponDrops = 0;
  float enemyAttackIntervalStep = 0;
  float enemyRunSpeedStep = 0;
  std::vector<float> arenaEarlyWaveSpeedFactors;
  std::vector<float> arenaEarlyWaveHealthFactors;
  int arenaFasterAfterWaves = 0;
  float arenaLateSpeedFactor = 0;
  int arenaTougherAfterWaves = 0;
  float arenaLateHealthFactor = 0;
  float creatureTierStep = 0;
  std::vector<float> creatureTierHealthFactors;
  std::vector<float> creatureTeleportSideBounds;
  int trainingKillGoal = 0;
  int levelKillGoal = 0;
  int arenaWaveKills = 0;
  int waveBatchSize = 0;
  int waveMostAlive = 0;
  float levelClockSeconds = 0;
  float levelClockSecondsPerKill = 0;
  int pointerKillsLeft = 0;
  float huntingRunSpeed = 0;
  float huntingRunAnimationSpeed = 0;
  float huntingSightRange = 0;

  // The shipped rules, read on first use.
  static const RulesOfPlay& Get();
  // Every rule of a table of rows [rule, value]. A rule that is missing, unknown, given twice, not a number of its
  // kind or a list of the wrong length (the capture point's rates one for each of its lengths), and a creature's
  // teleport bounds out of order, fail with the file and line.
  static RulesOfPlay Read(const ContentNode& table);
  // Puts other rules in force, for a test; `Get` gives them from then on.
  static void Use(RulesOfPlay rules);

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
