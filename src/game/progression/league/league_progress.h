#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/script_behaviour.h"
#include "game/progression/league/league_change.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

QUENZO_ENUM(League, Timber, Iron, Gold, Crystal, Ruby, Legend);

// The player's league and the points that online matches add to it or take away. Five leagues have three steps each
// and the top one has a single step: sixteen tiers, whose numbers come from tables/leagues.yaml and the server.
// `RankProgress::Changed` tells of a change.
class LeagueProgress : public ScriptBehaviour {
 public:
  static constexpr int kTopLeague = 5;
  static constexpr int kStepsPerLeague = 3;

  // Of `Storage`: the three counters, and the server's settings document.
  static constexpr char kPointsTotalKey[] = "league.pointsTotal";
  static constexpr char kPointsEarnedKey[] = "league.pointsEarned";
  static constexpr char kPointsDeductedKey[] = "league.pointsDeducted";
  static constexpr char kSettingsKey[] = "league.settings";
  // Of `PlayerPrefs`: the points lost by leaving a match.
  static constexpr char kLostPointsKey[] = "league.lostPoints";

  static constexpr std::array<const char*, kStepsPerLeague> stepLabels = {"III", "II", "I"};
  static constexpr std::array<const char*, 6> leagueTexts = {"Timber", "Iron", "Gold", "Crystal", "Ruby", "Legend"};
  static constexpr std::array<const char*, 6> leagueNameTerms = {"league.timber",  "league.iron", "league.gold",
                                                                 "league.crystal", "league.ruby", "league.legend"};
  // "Iron League II", and the name of its badge's sprite.
  static std::string GetTitle(int league, int step);
  static std::string GetBadgeSprite(int league, int step);

  static Ref<LeagueProgress> get_Instance() { return RankProgress::get_Instance(); }

  // Counters that only grow, so that devices can merge them. The points are the total less the deducted.
  static int GetPointsTotal();
  static void SetPointsTotal(int points);
  static int GetPointsEarned();
  static void SetPointsEarned(int points);
  static int GetPointsDeducted();
  static void SetPointsDeducted(int points);
  static int get_Points() { return GetPointsTotal() - GetPointsDeducted(); }
  static constexpr int get_MaxPoints() { return 3100; }

  // The points at which a league begins; at which a step is left (the largest int for the last one).
  int GetThreshold(int ofLeague) const;
  int GetStepTarget(int ofLeague, int ofStep) const;
  int GetLeagueTarget(int ofLeague) const { return GetStepTarget(ofLeague, kStepsPerLeague - 1); }
  // How far the player has come in that league.
  int GetStepInLeague(int ofLeague) const;
  int GetCurrentWinPoints() const;
  int GetCurrentLossDivisor() const;
  LeagueChange SnapshotChange() const { return {league, step, get_Points()}; }

  void AddPoints(int delta);
  // `ratio` is the player's kills to deaths.
  int ComputeMatchPoints(int players, int place, bool bonusOnly, float ratio) const;
  LeagueChange ApplyMatchResult(int players, int place, bool bonusOnly, float ratio);
  // Takes back a loss that was applied before the match was over.
  void RefundPendingLoss();

  // Points that a player may fall below a tier before losing it, by the rules of play.
  static int DemotionGrace();
  void Recompute();
  // Never moves the other way, and on the way down keeps a tier until the points are well below it.
  void RecomputeToward(bool upward);
  void Refresh();
  void SetCounters(int total, int deducted);
  void Save() const;
  void Load();
  void ApplyServerConfig();

  std::vector<int> winPoints;
  std::vector<int> lossDivisor;
  std::vector<int> thresholds;
  int league = 0;
  int step = 0;
  int pendingChange = 0;
  bool pointsEnabled = true;

 private:
  void Awake() override;
  int CurrentTier() const { return league * kStepsPerLeague + step; }
  void SettleInTiers(int first, int last, int points);
  void LogStanding() const;

  float ratioOffset = 3;
  float ratioSlope = 3;
  float ratioLimit = 2;
  float placeDivisor = 3;
};

}  // namespace quenzo
