// The one request behind the leaderboards screen: sent at most once an interval, kept in the preferences, and sent
// again after a failure.
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/online_tuning.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

namespace {

constexpr char kNoServiceMessage[] = "The leaderboards need the online services";
constexpr char kNoIdMessage[] = "The leaderboards need the player's server id";
constexpr char kNoAccountMessage[] = "The leaderboards are asked for before the player has an account";
constexpr char kRequestTimeFormat[] = "s";
constexpr double kLongestWaitSeconds = 3600;
// Marks the last reply as old enough that the next request goes out at once.
constexpr double kInvalidatedHours = -2;

}  // namespace

std::string LeaderboardsController::FormatRequestTime(DateTime utc) {
  return utc.ToString(kRequestTimeFormat);
}

// Text that is no time gives no value, which RequestRoutine treats as no earlier request, so it
// does not wait.
std::optional<DateTime> LeaderboardsController::ParseRequestTime(const std::string& text) {
  return DateTime::TryParse(Text::Trim(text));
}

int LeaderboardsController::GetPlayerRank() {
  RankProgress::get_Instance();
  return RankProgress::get_CurrentRank();
}

Task<std::string> LeaderboardsController::get_CurrentRequestTask() {
  return currentRequest ? currentRequest->task() : Task<std::string>();
}

// Puts a new request in the place of the current one. The old routine is not stopped from here: it
// ends by itself when it next checks its canceled source.
void LeaderboardsController::ForceRefresh(const std::string& playerId) {
  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  if (!OnlineServices::Instance) return Log::Error("{}", kNoServiceMessage);
  if (currentRequest) currentRequest->TrySetCanceled();
  // With an interval of, say, 30 minutes, a request time two hours back was due 90 minutes ago, so
  // there is nothing left to wait for.
  PlayerPrefs::SetString(get_RequestTimeKey(), FormatRequestTime(DateTime::UtcNow().AddHours(kInvalidatedHours)));
  currentRequest = TaskCompletionSource<std::string>();
  OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, *currentRequest));
}

Routine LeaderboardsController::RequestRoutine(std::string playerId, TaskCompletionSource<std::string> source) {
  if (source.task().IsCanceled()) co_return;
  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  if (!OnlineServices::Instance) throw InvalidOperation(kNoServiceMessage);
  if (OnlineServices::Instance->AccountId.empty()) {
    Log::Warning("{}", kNoAccountMessage);
    // This way out plans no retry: whoever waits for the reply gets the failure, and a new request
    // needs a new call.
    source.TrySetException(InvalidOperation(kNoAccountMessage));
    co_return;
  }

  if (const std::optional<DateTime> requested = ParseRequestTime(PlayerPrefs::GetString(get_RequestTimeKey(), ""))) {
    const DateTime due = requested->AddMinutes(OnlineTuning::leaderboardRequestInterval);
    // With the last request at 12:00, an interval of 30 minutes and 12:10 now, 1200 seconds are
    // left. A due time already past gives a negative number, which holds nothing up.
    double wait = (due - DateTime::UtcNow()).TotalSeconds();
    if (wait > kLongestWaitSeconds) wait = 0;  // The clock has been set back.
    co_await WaitForSeconds(static_cast<float>(wait));
  }

  // Checked again because ForceRefresh can cancel during the wait; without this both the old and
  // the new routine would send.
  if (source.task().IsCanceled()) co_return;
  const ServerRequest request = ServerForm::Signed(action::kLeaderboards)
                                    .WithLevelTier()
                                    .With(key::kRank, GetPlayerRank())
                                    .With(key::kLeague, OnlineLeague::get_LeagueNumber())
                                    .Post();
  if (request.WasSent()) {
    while (!request.isDone()) {
      if (source.task().IsCanceled()) {
        request.Abandon();
        co_return;
      }
      co_await NextFrame();
    }
    const std::string reply = request.Reply();
    // A success with an empty body counts as a failure and goes on to the retry. Reply and time
    // are stored only here, so a failed request does not start a new interval.
    if (request.Succeeded() && !reply.empty()) {
      requestFailing = false;
      source.TrySetResult(reply);
      PlayerPrefs::SetString(get_CachedReplyKey(), reply);
      PlayerPrefs::SetString(get_RequestTimeKey(), FormatRequestTime(DateTime::UtcNow()));
      co_return;
    }
    // The server may be down: that is no fault of the game's, and the screen says so.
    const std::string problem = request.WasAnswered() ? "The server refused the leaderboards: " + reply
                                                      : "The leaderboards could not be fetched: " + request.Problem();
    source.TrySetException(InvalidOperation(problem));
    Log::Warning("{}", problem);
  } else {
    source.TrySetException(InvalidOperation(ServerRequest::kNotSent));
  }

  requestFailing = true;
  // The failed source is finished for good, so a fresh one takes its place before the delay
  // begins, and get_CurrentRequestTask hands out a task that is still open.
  currentRequest = TaskCompletionSource<std::string>();
  // Kept apart from currentRequest, which ForceRefresh may replace during the delay. It cancels
  // this source first, so the retry then stops at its first check.
  const TaskCompletionSource<std::string> next = *currentRequest;
  co_await WaitForSeconds(OnlineTuning::leaderboardRetryDelay);
  if (OnlineServices::Instance) OnlineServices::Instance->StartCoroutine(RequestRoutine(playerId, next));
}

}  // namespace quenzo
