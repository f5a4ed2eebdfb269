/*
 * Wraps the platform's game service in one instance, created on first use, that signs in, reports
 * scores and progress, and keeps the last loaded achievements. Requests go out through Social, and
 * their answers come back in callbacks that reach the service through a weak handle. Progress
 * reports depend on the loaded list, which is refreshed after each accepted report and after a
 * reset. The launch reporter works beside it: it counts starts in PlayerPrefs and reports to
 * Social directly.
 */
#include "game/services/achievements/achievements_service.h"

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/routine.h"
#include "game/core/platform/platform_info.h"
#include "game/core/timing/scoped_timer.h"

namespace quenzo {
namespace {

// A function-local static is built at the first call, so it does not depend on the order in which
// globals of other files are set up.
std::unique_ptr<AchievementsService>& Current() {
  static std::unique_ptr<AchievementsService> current;
  return current;
}

}  // namespace

QUENZO_REGISTER(LaunchAchievementReporter);

const std::string& AchievementsService::defaultBoardId() {
  // The choice is made at the first call and then stays for the whole run.
  static const std::string board = usesMainBoard ? kMainBoard : kClassicBoard;
  return board;
}

const std::string& AchievementsService::secondBoardId() {
  static const std::string board = kArenaBoard;
  return board;
}

AchievementsService& AchievementsService::get_Instance() {
  if (!Current()) {
    Social::SetTitles(kLaunchAchievement, "Regular: start the game five times");
    Social::SetTitles(kMainBoard, "Best match");
    Social::SetTitles(kClassicBoard, "Best match");
    Social::SetTitles(kArenaBoard, "Arena run");
    // Stored before signing in, so that a callback that runs at once already finds the instance.
    Current() = std::make_unique<AchievementsService>();
    Current()->Authenticate();
  }
  return *Current();
}

// Replaces the service, which loses the loaded achievements and leaves references from an earlier
// get_Instance dangling. Callers should fetch the instance again.
void AchievementsService::Reset() {
  Current() = std::make_unique<AchievementsService>();
  Current()->Authenticate();
}

bool AchievementsService::IsAuthenticated() {
  const bool authenticated = Social::localUser().authenticated;
  if (!authenticated) Log::Info("Game service: the player is not signed in");
  return authenticated;
}

// True means already signed in, and then no scores are loaded; false means that a request has just
// been sent, not that it failed.
bool AchievementsService::Authenticate() {
  if (IsAuthenticated()) return true;
  // The callback locks a weak handle, so an answer that comes after the service was replaced is
  // dropped instead of reaching a dead object. The other requests do the same.
  Social::Authenticate([self = std::weak_ptr(self)](bool success) {
    if (const auto service = self.lock()) (*service)->OnAuthenticated(success);
  });
  return false;
}

void AchievementsService::OnAuthenticated(bool success) {
  if (!success) {
    Log::Info("Game service: signing in failed");
    return;
  }
  Log::Info("Game service: signed in");
  LoadScores();
}

void AchievementsService::ShowAchievementsIfAuthenticated() {
  if (IsAuthenticated()) Social::ShowAchievementsUI();
}

void AchievementsService::ShowLeaderboardsIfAuthenticated() {
  if (IsAuthenticated()) Social::ShowLeaderboardUI();
}

void AchievementsService::ReportScore(std::int64_t score, const std::string& board) {
  // An empty board name stands for the default board.
  const std::string& target = board.empty() ? defaultBoardId() : board;
  Log::Info("Game service: score {} to board {}", score, target);
  static const std::function<void(bool)> callback = &AchievementsService::OnScoreReported;
  Social::ReportScore(score, target, callback);
}

void AchievementsService::OnScoreReported(bool success) {
  Log::Info("{}", success ? "Game service: the score was taken" : "Game service: the score was refused");
}

void AchievementsService::LoadScores() {
  Social::LoadScores(defaultBoardId(), [self = std::weak_ptr(self)](std::vector<GameServiceScore> scores) {
    if (const auto service = self.lock()) (*service)->OnScoresLoaded(scores);
  });
}

void AchievementsService::OnScoresLoaded(const std::vector<GameServiceScore>& scores) {
  if (scores.empty()) {
    Log::Info("Game service: no scores on the board yet");
  } else {
    Log::Info("Game service: loaded {} scores", scores.size());
  }
}

void AchievementsService::LoadAchievements() {
  Social::LoadAchievements([self = std::weak_ptr(self)](std::vector<GameServiceAchievement> achievements) {
    if (const auto service = self.lock()) (*service)->OnAchievementsLoaded(achievements);
  });
}

void AchievementsService::OnAchievementsLoaded(const std::vector<GameServiceAchievement>& achievements) {
  // The old list goes first, so an empty answer leaves nothing loaded.
  loaded.reset();
  if (achievements.empty()) {
    Log::Info("Game service: no achievements loaded");
    return;
  }
  Log::Info("Game service: loaded {} achievements", achievements.size());
  loaded = achievements;
}

// Null means either that no list is loaded or that the list lacks this id. The pointer leads into
// loaded and is valid only until the next load or reset.
const GameServiceAchievement* AchievementsService::GetLoadedAchievement(const std::string& id) const {
  if (!loaded) return nullptr;
  for (const GameServiceAchievement& achievement : *loaded) {
    if (achievement.id == id) return &achievement;
  }
  return nullptr;
}

bool AchievementsService::IsAchievementCompleted(const std::string& id) const {
  const GameServiceAchievement* achievement = GetLoadedAchievement(id);
  return achievement && achievement->completed;
}

bool AchievementsService::ReportAchievementProgress(const std::string& id, float percent) {
  if (!Social::localUser().authenticated) {
    Log::Info("Game service: no progress is reported while signed out");
    return false;
  }
  // An achievement known to be complete counts as a success without another request.
  if (IsAchievementCompleted(id)) return true;
  // Shared with the callback, which may run after this method has returned. The return value is
  // therefore true only if the platform accepts before ReportProgress returns; false can also mean
  // that no answer has come yet.
  auto result = std::make_shared<bool>(false);
  Social::ReportProgress(id, static_cast<double>(percent), [self = std::weak_ptr(self), result](bool success) {
    *result = success;
    if (!success) {
      Log::Info("Game service: the progress was refused");
      return;
    }
    // Brings the loaded percentages up to date, which AddAchievementProgress builds on.
    if (const auto service = self.lock()) (*service)->LoadAchievements();
    Log::Info("Game service: the progress was taken");
  });
  return *result;
}

bool AchievementsService::AddAchievementProgress(const std::string& id, float delta) {
  const GameServiceAchievement* achievement = GetLoadedAchievement(id);
  // The platform takes totals, so the gain is added to the loaded value: 30 percent loaded and a
  // delta of 20 report 50. If the achievement is not loaded, the delta alone is reported.
  const float value = achievement ? delta + static_cast<float>(achievement->percentCompleted) : delta;
  return ReportAchievementProgress(id, value);
}

void AchievementsService::ResetAllAchievements() {
  Social::ResetAllAchievements([self = std::weak_ptr(self)](bool success) {
    if (const auto service = self.lock()) (*service)->OnAchievementsReset(success);
  });
}

void AchievementsService::OnAchievementsReset(bool success) {
  if (!success) {
    Log::Info("Game service: the achievements could not be reset");
    return;
  }
  // Dropped before the reload, since an entry still marked complete would make
  // ReportAchievementProgress skip its request.
  loaded.reset();
  LoadAchievements();
  Log::Info("Game service: the achievements were reset");
}

// ---- LaunchAchievementReporter

void LaunchAchievementReporter::Describe(Schema<LaunchAchievementReporter>&) {}

void LaunchAchievementReporter::Awake() {
  // A second reporter is only logged; it still takes over as the instance.
  if (instance) Log::Warning("LaunchAchievementReporter: a second one has woken up");
  instance = Ref<LaunchAchievementReporter>(this);
  DontDestroyOnLoad(gameObject());
}

void LaunchAchievementReporter::StartReporting(ScriptBehaviour& host) {
  // The timer covers starting the routine, not its later waits.
  const ScopedTimer timer("Starting the launch achievement", true);
  host.StartCoroutine(ReportRoutine());
}

Routine LaunchAchievementReporter::ReportRoutine() {
  const int count = PlayerPrefs::GetInt(kLaunchCountPrefKey, 0) + 1;
  // Counted before the platform and sign-in tests, so starts made while signed out still add to a
  // later report.
  PlayerPrefs::SetInt(kLaunchCountPrefKey, count);
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) co_return;
  Log::Info("Launch achievement: the player is {}signed in", Social::localUser().authenticated ? "" : "not ");
  // Looks every two seconds, without limit, until the player is signed in; the routine does not
  // ask for signing in itself.
  while (true) {
    const LocalUser& user = Social::localUser();
    if (user.authenticated) {
      Log::Info("Launch achievement: for {} ({})", user.userName, user.id);
      Log::Info("Launch achievement: reporting {}", AchievementsService::kLaunchAchievement);
      // Sends the total for all counted starts, not the gain of this one, so a report that was
      // missed is made up by the next.
      Social::ReportProgress(AchievementsService::kLaunchAchievement, count * static_cast<double>(kStepPercent),
                             [](bool success) { Log::Info("Launch achievement: reported, {}", success); });
      co_return;
    }
    co_await WaitForSeconds(2);
  }
}

}  // namespace quenzo
