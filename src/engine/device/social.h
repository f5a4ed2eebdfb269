// The platform's game service, done on this machine: the local player signs in at once under the profile's own id,
// and scores and achievement progress are kept in the profile. Its achievements and leaderboard screens are system
// dialogs. Every answer comes in a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenzo {

struct LocalUser {
  bool authenticated = false;
  std::string userName;
  std::string id;
  // The machine's own stand-in for a platform account: its name is the same on every machine, and so no one's.
  bool standIn = false;
};

struct GameServiceAchievement {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
};

struct GameServiceScore {
  std::string userName;
  std::int64_t value = 0;
};

class Social {
 public:
  static const LocalUser& localUser();
  static void Authenticate(std::function<void(bool)> callback);
  // Keeps the best score of each board.
  static void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback);
  // 100 percent or more completes the achievement.
  static void ReportProgress(const std::string& achievement, double percent, std::function<void(bool)> callback);
  static void LoadScores(const std::string& board, std::function<void(std::vector<GameServiceScore>)> callback);
  static void LoadAchievements(std::function<void(std::vector<GameServiceAchievement>)> callback);
  static void ResetAllAchievements(std::function<void(bool)> callback);
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI();

  // The names that the screens give the achievements and boards; an unnamed one shows its id.
  static void SetTitles(std::string achievementOrBoard, std::string title);
  // For tests of a player who is signed out.
  static void SignOut();
};

}  // namespace quenzo
