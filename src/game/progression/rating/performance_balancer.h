#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

class JsonValue;

QUENZO_ENUM(BoostKind, Handicap, TutorialLoadout, Event, ItemGranted, ItemBought, GemPack1, GemPack2, GemPack3,
            GemPack4, GemPack5, GemPack6, GemPack7, CoinPack1, CoinPack2, CoinPack3, CoinPack4, CoinPack5, CoinPack6,
            CoinPack7);

struct BoostDefinition {
  int group = 0;  // The higher wins.
  BoostKind kind = BoostKind::Handicap;
  float defence = 1;
  float damage = 1;
  float duration = 0;     // Seconds in matches.
  float claimWindow = 0;  // Seconds in the game.
};

struct ActiveBoost {
  BoostDefinition definition;
  float endTime = 0;
  std::string itemName;  // Empty when it concerns no item.
};

// The balancer's numbers for one level tier.
struct BalancerLevel {
  float intervalLow = 2400;
  float intervalMid = 3600;
  float intervalHigh = 4800;
  float lowRatio = 0.5f;
  float highRatio = 1.2f;
  float percentSlope = 50;
  float percentBase = 50;
  float neutralLow = 0.8f;
  float neutralHigh = 1.2f;
  float ratioCeiling = 2;
  float ratioFloor = 0;
};

// The experiment's alternative to `MatchRating`. It follows single kills and deaths, protects new players on a fixed
// schedule, and grants timed boosts.
class PerformanceBalancer : public ScriptBehaviour {
 public:
  enum class Mode { Unset = 0, NewPlayer = 1, WarmUp = 2, Balancing = 3 };
  // In `Storage`: the mode, the counts and the boosts running or to be claimed.
  static constexpr char kStateKey[] = "balancer.state";

  static Ref<PerformanceBalancer> get_Instance();
  void LoadConfig();

  // A match.
  void SetEnabledForMatch(bool counts);
  void RecordKill();
  void RecordDeath();
  void OnMatchEnded();
  void OnPlayerDestroyed();
  void Apply();

  float GetRatio() const;
  int GetTier() const;
  float GetBoostPercent(float ratio) const;
  float GetItemBoostFactor() const;
  bool IsItemBoostWeapon(const std::string& weaponName) const;
  bool HasEnoughEvents() const { return eventCount > 3; }
  bool IsPastNewPlayerSchedule() const { return mode != Mode::NewPlayer; }

  // Events between matches.
  void OnTrainingFinished();
  void OnItemGranted(const std::string& itemName);
  void OnItemBought(const std::string& itemName);
  void OnTutorialLoadout();
  void EndItemBoost();
  // A bought pack of coins (the first table) or gems earns a boost, which the next purchase of an item claims.
  void SchedulePackBoost(bool firstTable, int index);
  void ClaimPendingBoost();
  void RestartInterval();
  void AddEventBoost() { AddBoost(BoostKind::Event); }

  Mode mode = Mode::Unset;
  float damageFactor = 1;
  float defenceFactor = 1;
  bool offerDue = false;
  bool offerNoticePending = false;
  // How long an offer lasts, and its discount in percent; the rules of play's while the settings give none.
  float refreshIntervalSeconds = 0;
  int itemSetting = 0;

 private:
  enum Outcome : int { kKill = 1, kDeath = 2 };
  static constexpr int kOutcomeCount = 30;

  void Awake() override;

  std::string ReadConfig(const JsonValue& section);
  void SetDefaults();
  void LoadState();
  void ReadState(const JsonValue& saved);
  void SaveState();
  void SaveOutcomes();

  const BalancerLevel& CurrentLevel() const;
  bool IsNextEventProtected() const;
  void RecordOutcome(Outcome outcome);
  void ChooseBoosts();
  void ComputeFactors();
  void RunPeriodicCheck();
  void AddBoost(BoostKind kind, const std::string& itemName = {});
  void RemoveExpired();
  void RemoveHandicaps();

  // The configuration.
  bool configLoaded = false;
  std::vector<BalancerLevel> levels;
  std::map<BoostKind, BoostDefinition> boostDefinitions;
  // A trial's matches by the ratio; the rules of play's while the settings give none.
  int tierLow = 0;
  int tierMid = 0;
  int tierHigh = 0;
  float handicapRatio = 0.8f;
  float protectedDefence = 8;
  float protectedDefenceLater = 2;
  int warmUpEvents = 10;

  // What is saved.
  bool stateLoaded = false;
  std::vector<int> outcomes = std::vector<int>(kOutcomeCount);  // Newest first.
  bool outcomesDirty = false;
  int eventCount = 0;
  int matchesPlayed = 0;
  bool reportFirstMatches = false;
  std::vector<ActiveBoost> activeBoosts;
  std::optional<BoostDefinition> pendingBoost;
  float pendingUntil = 0;
  float lastIntervalTime = 0;

  bool enabledThisMatch = false;
  std::optional<ActiveBoost> generalBoost;
  std::optional<ActiveBoost> itemBoost;
};

}  // namespace quenzo
