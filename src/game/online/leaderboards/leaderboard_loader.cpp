/*
 * Asks the server for a player's lists and turns the reply into three ranked ones. Refresh starts
 * RequestRoutine, which waits for its turn, sends the request and passes it to HandleReply. A
 * reply that fails a check there leaves the earlier lists in place. The player's id has to be set
 * before Start runs, or that first Refresh sends nothing.
 */
#include "game/online/leaderboards/leaderboard_loader.h"

#include "engine/base/log.h"
#include "game/online/leaderboards/leaderboard_panel_data.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

constexpr char kNoIdMessage[] = "The leaderboard lists need a player's id";

// Holds one place in the count of list requests under way, and gives it back however the request ends: also when its
// routine is stopped with the loader, which would otherwise leave every later request waiting.
class InFlight {
 public:
  // Remembers the services it counted in, so that the destructor lowers the same counter, or none
  // if there were no services at the start.
  InFlight() {
    if (OnlineServices::Instance) {
      services = OnlineServices::Instance;
      ++services->listRequestsInFlight;
    }
  }
  // A copy would give the same place back twice.
  InFlight(const InFlight&) = delete;
  ~InFlight() {
    if (services) --services->listRequestsInFlight;
  }

 private:
  Ref<OnlineServices> services;
};

}  // namespace

QUENZO_REGISTER(LeaderboardLoader);

void LeaderboardLoader::Describe(Schema<LeaderboardLoader>&) {}

void LeaderboardLoader::Refresh() {
  if (PlayerId.empty()) return Log::Info("{}", kNoIdMessage);
  StartCoroutine(RequestRoutine(PlayerId));
}

// Takes the id by value, because the routine lives on across frames after the caller's string may
// be gone.
Routine LeaderboardLoader::RequestRoutine(std::string id) {
  if (id.empty()) {
    Log::Warning("{}", kNoIdMessage);
    co_return;
  }
  Log::Info("Fetching the leaderboard lists of {} for the friends screen", id);
  if (OnlineServices::Instance && OnlineServices::Instance->listRequestsInFlight > 0) {
    Log::Info("The leaderboard lists wait for another list request");
    // Nothing suspends between the end of this loop and the taking of a place below. Of two
    // routines that wait, the first to resume raises the count to 1 and the second goes on
    // waiting.
    while (OnlineServices::Instance && OnlineServices::Instance->listRequestsInFlight > 0)
      co_await NextFrame();
  }
  // Held until the routine ends, so the reply has been handled before the next waiting request is
  // sent.
  const InFlight inFlight;
  const ServerRequest request = ServerForm::Signed(action::kFriendsScreenLists)
                                    .With(key::kId, id)
                                    .With(key::kRank, LeaderboardsController::GetPlayerRank())
                                    .Post();
  co_await request;
  HandleReply(request);
}

void LeaderboardLoader::HandleReply(const ServerRequest& request) {
  if (!request.Succeeded()) return Log::Warning("The leaderboard lists failed: {}", request.Problem());
  const std::string text = request.Reply();
  if (text.empty()) return Log::Warning("The leaderboard lists came back empty");
  const JsonValue reply = request.Parsed();
  if (!reply.IsObject()) return Log::Warning("The leaderboard lists are no JSON object");
  if (reply.AsObject().empty()) return Log::Warning("The leaderboard lists hold nothing");
  // The panel of the lists keeps the reply and shows it.
  if (const Ref<LeaderboardPanelData> data = container ? container->GetComponent<LeaderboardPanelData>() : nullptr)
    data->TakeReply(text);

  LeaderboardEntries parsedFriends = LeaderboardEntry::ParseList(PlayerId, key::kFriends, reply);
  // Stopping here leaves this loader's lists as they were, although the panel may already have the
  // new reply.
  if (!PlayerExperience::Instance || !OnlineServices::Instance) return;
  // The player's own record comes from what the device knows and joins before the ranking, so that
  // it gets a place among the friends. With friends at 50 and 30 and an own score of 40, the
  // player is second.
  auto own = std::make_shared<LeaderboardEntry>();
  own->set_Id(PlayerId);
  own->set_Nickname(ProfileWindow::GetNickname());
  own->set_Level(PlayerExperience::Instance->get_CurrentLevel());
  own->set_Score(RankProgress::get_PointsInRank());
  own->set_IsOwn(true);
  own->set_ClanLogo(OnlineServices::Instance->clanLogo);
  parsedFriends.push_back(own);
  friends = LeaderboardEntry::AssignRanks(parsedFriends);
  // No record is added to the league or the clans; in these, a row is the player's own only when
  // its id equals PlayerId.
  league = LeaderboardEntry::AssignRanks(LeaderboardEntry::ParseList(PlayerId, key::kLeagueList, reply));
  clans = LeaderboardEntry::AssignRanks(LeaderboardEntry::ParseList(PlayerId, key::kClans, reply));
}

}  // namespace quenzo
