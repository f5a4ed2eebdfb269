/*
 * Plays the game service from one store of the profile. Scores and achievements are two JSON
 * objects, each under one entry; a report reads its object, changes one member and writes the
 * whole object back. The signed-in user and the titles are held in memory for the run. Callbacks
 * go through the main thread's queue, so they run after the method that was called has returned.
 */
#include "engine/device/social.h"

#include <map>

#include "engine/base/json.h"
#include "engine/base/main_thread.h"
#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"
#include "engine/device/social_network.h"
#include "engine/device/system_dialogs.h"

namespace quenzo {
namespace {

constexpr char kStoreName[] = "game-service";
constexpr char kAchievementsEntry[] = "achievements";
constexpr char kScoresEntry[] = "scores";
constexpr char kPlayerName[] = "Local Player";

struct ServiceState {
  LocalUser user;
  // Once SignOut sets this, no method clears it: later Authenticate calls answer false for the
  // rest of the run.
  bool signedOut = false;
  std::map<std::string, std::string> titles;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

KeyValueFile& Store() {
  return Profile::Store(kStoreName);
}

JsonObject Entry(const char* name) {
  const JsonValue& value = Store().Get(name);
  // An entry that is absent or not an object counts as empty, so the first report starts from
  // nothing.
  return value.IsObject() ? value.AsObject() : JsonObject();
}

std::string TitleOf(const std::string& id) {
  const auto found = State().titles.find(id);
  return found == State().titles.end() ? id : found->second;
}

template <class... Args>
void Later(std::function<void(Args...)> callback, Args... arguments) {
  // The arguments are copied into the task, since the caller's own are gone when it runs. An empty
  // callback posts nothing.
  if (callback) MainThread::Post([callback = std::move(callback), arguments...] { callback(arguments...); });
}

}  // namespace

const LocalUser& Social::localUser() {
  return State().user;
}

void Social::Authenticate(std::function<void(bool)> callback) {
  MainThread::Post([callback = std::move(callback)] {
    // Read when the task runs, not at the call: a SignOut in between makes it fail.
    const bool success = !State().signedOut;
    if (success) State().user = LocalUser{true, kPlayerName, "local:" + SocialNetwork::UserId(), true};
    if (callback) callback(success);
  });
}

void Social::SignOut() {
  State().signedOut = true;
  State().user = LocalUser();
}

void Social::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) {
  JsonObject scores = Entry(kScoresEntry);
  const JsonValue* best = scores.contains(board) ? &scores.at(board) : nullptr;
  // With 50 stored, 40 and 50 write nothing and 70 replaces it. A board without a score takes
  // whatever comes, even a negative one. The answer is true in each case.
  if (!best || best->ToInt64() < score) {
    scores[board] = JsonValue(score);
    Store().Set(kScoresEntry, JsonValue(std::move(scores)));
  }
  Later(std::move(callback), true);
}

void Social::ReportProgress(const std::string& achievement, double percent, std::function<void(bool)> callback) {
  if (!State().user.authenticated) {
    Later(std::move(callback), false);
    return;
  }
  JsonObject achievements = Entry(kAchievementsEntry);
  const double before = achievements.contains(achievement) ? achievements.at(achievement).ToDouble() : 0;
  // Progress does not fall back: 30 after 60 is ignored. A first report of 0 stores nothing, so
  // the achievement does not show up in the lists.
  if (percent > before) {
    achievements[achievement] = JsonValue(percent);
    Store().Set(kAchievementsEntry, JsonValue(std::move(achievements)));
  }
  Later(std::move(callback), true);
}

void Social::LoadScores(const std::string& board, std::function<void(std::vector<GameServiceScore>)> callback) {
  std::vector<GameServiceScore> scores;
  const JsonObject stored = Entry(kScoresEntry);
  if (stored.contains(board)) scores.push_back({kPlayerName, stored.at(board).ToInt64()});
  Later(std::move(callback), std::move(scores));
}

void Social::LoadAchievements(std::function<void(std::vector<GameServiceAchievement>)> callback) {
  std::vector<GameServiceAchievement> achievements;
  for (const auto& [id, percent] : Entry(kAchievementsEntry)) {
    // Progress is stored uncapped: 120 is reported as 100 and completed.
    achievements.push_back({id, std::min(percent.ToDouble(), 100.0), percent.ToDouble() >= 100});
  }
  Later(std::move(callback), std::move(achievements));
}

void Social::ResetAllAchievements(std::function<void(bool)> callback) {
  Store().Remove(kAchievementsEntry);
  Later(std::move(callback), true);
}

void Social::ShowAchievementsUI() {
  std::string text;
  for (const auto& [id, percent] : Entry(kAchievementsEntry)) {
    const double shown = std::min(percent.ToDouble(), 100.0);
    text += fmt::format("{}{}: {:.0f}%{}", text.empty() ? "" : "\n", TitleOf(id), shown, shown >= 100 ? " - done" : "");
  }
  if (text.empty()) text = "No achievement has been started yet.";
  SystemDialogs::Show({"Achievements", text + "\n(Kept on this device by the local game service.)", {"Close"}},
                      nullptr);
}

void Social::ShowLeaderboardUI() {
  std::string text;
  for (const auto& [board, score] : Entry(kScoresEntry)) {
    text += fmt::format("{}{}: {} - {}", text.empty() ? "" : "\n", TitleOf(board), kPlayerName, score.ToInt64());
  }
  if (text.empty()) text = "No score has been reported yet.";
  SystemDialogs::Show({"Leaderboards", text + "\n(Kept on this device by the local game service.)", {"Close"}},
                      nullptr);
}

void Social::SetTitles(std::string achievementOrBoard, std::string title) {
  // Achievements and boards share this one map, so equal ids share a title.
  State().titles[std::move(achievementOrBoard)] = std::move(title);
}

}  // namespace quenzo
