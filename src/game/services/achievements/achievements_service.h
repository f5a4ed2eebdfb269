#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/social.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The game's one gateway to the platform's game service: signs the local player in, reports match scores to the
// leaderboards and progress to achievements, and opens the service's achievements and leaderboard screens.
class AchievementsService {
 public:
  static constexpr char kArenaBoard[] = "arena";
  static constexpr char kMainBoard[] = "quenzo.score";
  static constexpr char kClassicBoard[] = "quenzo.classic";
  static constexpr char kLaunchAchievement[] = "quenzo.faithful";
  static inline bool usesMainBoard = true;  // Scores go to the default leaderboard.

  static const std::string& defaultBoardId();
  static const std::string& secondBoardId();

  // Made, and signed in, on first use.
  static AchievementsService& get_Instance();
  // A fresh service in place of the current one, signed in anew.
  static void Reset();

  bool Authenticate();
  static bool IsAuthenticated();
  static void ShowAchievementsIfAuthenticated();
  static void ShowLeaderboardsIfAuthenticated();
  // An empty board is the default one.
  static void ReportScore(std::int64_t score, const std::string& board = "");
  void LoadScores();
  void LoadAchievements();
  const GameServiceAchievement* GetLoadedAchievement(const std::string& id) const;
  bool IsAchievementCompleted(const std::string& id) const;
  bool ReportAchievementProgress(const std::string& id, float percent);
  bool AddAchievementProgress(const std::string& id, float delta);
  void ResetAllAchievements();

  const std::optional<std::vector<GameServiceAchievement>>& get_LoadedAchievements() const { return loaded; }

 private:
  void OnAuthenticated(bool success);
  static void OnScoreReported(bool success);
  void OnScoresLoaded(const std::vector<GameServiceScore>& scores);
  void OnAchievementsLoaded(const std::vector<GameServiceAchievement>& achievements);
  void OnAchievementsReset(bool success);

  // The callbacks of the service reach a replaced service harmlessly through this.
  std::shared_ptr<AchievementsService*> self = std::make_shared<AchievementsService*>(this);
  std::optional<std::vector<GameServiceAchievement>> loaded;
};

// Counts the starts of the main menu and reports them as progress of one achievement, 20 percent a start.
class LaunchAchievementReporter : public ScriptBehaviour {
 public:
  static void Describe(Schema<LaunchAchievementReporter>& schema);

  static constexpr char kLaunchCountPrefKey[] = "achievements.launches";
  static constexpr float kStepPercent = 20;

  static Ref<LaunchAchievementReporter> get_Instance() { return instance; }
  static void StartReporting(ScriptBehaviour& host);

 private:
  void Awake() override;
  static Routine ReportRoutine();

  static inline Ref<LaunchAchievementReporter> instance;
};

}  // namespace quenzo
