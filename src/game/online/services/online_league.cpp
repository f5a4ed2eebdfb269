/*
 * Keeps the season's number and end in step with the server and handles the change to a new
 * season. RefreshLeague, which retries until it succeeds, and SubmitLeagueValue, which tries once,
 * both end in ApplyLeagueReply. The end time is taken from each reply that has it, but popups and
 * the cut in points follow only when the number differs from the stored one.
 */
#include "game/online/services/online_league.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "game/online/config/remote_settings.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/league/league_progress.h"
#include "game/startup/startup_loader.h"
#include "game/storage/prefs/pref_values.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 20;

void AnnounceSeasonEnd(const JsonValue& lastSeason) {
  // With a threshold of 10, place 10 earns the reward popup. Place 11, or no place at all, gets
  // the result popup, and only in the top league.
  if (lastSeason.Has(key::kPlace) && lastSeason.Get(key::kPlace).ToInt() <= RemoteSettings::leaguePopupThreshold) {
    LeagueRewardPopupDue::Set(true);
  } else if (RankProgress::get_CurrentRank() == LeagueProgress::kTopLeague) {
    LeagueResultPopupDue::Set(true);
  }
}

void CutBackPoints() {
  const int surplus = RankProgress::get_PointsInRank() - LeagueProgress::get_MaxPoints();
  if (surplus <= 0) return;
  // Added to earlier deductions: 1250 points against a maximum of 1000, with 100 deducted before,
  // make 350.
  LeagueProgress::SetPointsDeducted(LeagueProgress::GetPointsDeducted() + surplus);
  LeagueProgress::get_Instance()->Refresh();
}

}  // namespace

QUENZO_REGISTER(OnlineLeague);

int OnlineLeague::get_LeagueNumber() {
  return Storage::GetInt(leagueNumberKey);
}

void OnlineLeague::set_LeagueNumber(int number) {
  Storage::SetInt(leagueNumberKey, number);
}

void OnlineLeague::set_LeaguePeriodEnd(float secondsLeft) {
  // 3600 seconds left at 100 seconds since start-up give 3700. That clock starts anew with each
  // run, so the preference keeps the seconds left instead.
  leaguePeriodEnd = Time::realtimeSinceStartup() + secondsLeft;
  PlayerPrefs::SetInt(kLeagueSecondsLeftKey, Mathf::RoundToInt(secondsLeft));
}

void OnlineLeague::StartLeagueRefresh() {
  Restart(&OnlineLeague::RefreshLeague);
}

Routine OnlineLeague::RefreshLeague() {
  co_await WaitForAccountId();
  while (true) {
    const ServerRequest request = ServerForm::Signed(action::kRefreshLeague).PostAlways();
    co_await request;
    if (request.Succeeded()) {
      ApplyLeagueReply(request.Parsed());
      co_return;
    }
    co_await WaitForSeconds(kRetrySeconds);
  }
}

Routine OnlineLeague::SubmitLeagueValue(int points) {
  const ServerRequest request = ServerForm::Signed(action::kSubmitLeague)
                                    .With(key::kPoints, points)
                                    .With(key::kStartupFlags, StartupLoader::GetTamperMarks())
                                    .WithLevelTier()
                                    .With(key::kLeague, get_LeagueNumber())
                                    .PostAlways();
  co_await request;
  if (request.Succeeded()) ApplyLeagueReply(request.Parsed());
}

void OnlineLeague::ApplyLeagueReply(const JsonValue& reply) {
  if (reply.Has(key::kSecondsLeft)) set_LeaguePeriodEnd(reply.Get(key::kSecondsLeft).ToFloat());
  const std::optional<int> season = TryParse<int>(reply.Get(key::kLeague).ToText());
  if (!season || *season == get_LeagueNumber()) return;
  // Stored before the steps below, so a second reply with the same number stops at the check
  // above.
  set_LeagueNumber(*season);
  const std::string& accountId = OnlineServices::Instance->AccountId;
  if (!accountId.empty()) LeaderboardsController::ForceRefresh(accountId);
  AnnounceSeasonEnd(reply.Get(key::kLastSeason));
  CutBackPoints();
}

}  // namespace quenzo
