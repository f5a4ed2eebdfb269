// What is known of the player's clan.
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/in_flight.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_queries.h"
#include "game/services/analytics/analytics_events.h"

namespace quenzo {
namespace {

constexpr float kPollSeconds = 20;
constexpr int kLargeClanSize = 4;

void KeepOnly(IdList& ids, const IdList& kept) {
  std::erase_if(ids, [&](const std::string& id) { return !HasId(kept, id); });
}

}  // namespace

// A clan founded, joined or left after the sign-in makes the leaderboards' kept lists old, as a level gained does: the
// clans list would not show the player's new clan, nor count his points in it, beside his own row that does.
void OnlineServices::set_ClanId(std::string id) {
  if (isSignedIn && id != clanId) {
    PlayerPrefs::SetString(LeaderboardsController::get_RequestTimeKey(),
                           LeaderboardsController::FormatRequestTime(DateTime::UtcNow().AddHours(-2)));
  }
  clanId = std::move(id);
  ClanIdChanged.Raise(clanId);
}

int OnlineServices::get_ClanMemberLimit() {
  return OnlineTuning::clanMemberLimit;
}

IdList OnlineServices::ClanMemberIds() const {
  IdList ids;
  for (const TextMap& member : clanMembers) {
    if (member.contains(key::kId)) ids.push_back(member.at(key::kId));
  }
  return ids;
}

Routine OnlineServices::LobbyPollLoop() {
  while (true) {
    co_await WaitUntil(
        [this] { return !touchHeld && !clanId.empty() && SceneLoader::get_ActiveSceneName() == SceneNames::kClans; });
    StartCoroutine(FetchClanData());
    // A clan joined or left, or the clans screen opened afresh, asks at once: the screen never shows the clan as it
    // stood at an earlier visit, nor a clan the player has left.
    const float due = Time::realtimeSinceStartup() + kPollSeconds;
    co_await WaitUntil([this, due, fetchedFor = clanId, opened = ClansController::timesOpened] {
      return Time::realtimeSinceStartup() >= due || clanId != fetchedFor || ClansController::timesOpened != opened;
    });
  }
}

Routine OnlineServices::FetchClanData() {
  if (!onlineEnabled) co_return;
  const ServerRequest request = ServerForm::Signed(action::kClanData).With(key::kTarget, AccountId).Post();
  {
    const InFlight counted(clanRequestsInFlight);
    co_await request;
  }
  if (!request.Succeeded()) co_return;
  if (request.Reply().empty() || TryParse<int>(request.Reply())) {
    ClearClanData();
  } else {
    ApplyClanData(request.Parsed());
    // Listeners that ask get_ClanDataLoaded find it set only this second time.
    ClanDataUpdated.Raise();
  }
}

void OnlineServices::ClearClanData() {
  set_ClanId("");
  clanName.clear();
  clanLogo.clear();
  clanLeaderId.clear();
  clanMembers.clear();
  clanInvitedIds.clear();
  pendingClanInviteIds.clear();
  // What came was of the clan just left: that of the next must come before a screen tells of it.
  set_ClanDataLoaded(false);
}

void OnlineServices::ApplyClanData(const JsonValue& reply) {
  if (!reply.IsObject()) return;
  ApplyClanSummary(reply.Get(key::kClan));
  if (reply.Has(key::kMembers)) ApplyClanMembers(reply.Get(key::kMembers));
  if (reply.Has(key::kInvited)) ApplyClanInvitations(reply.Get(key::kInvited));
  KeepOnly(pendingInvitationCancelIds, clanInvitedIds);
  ClanDataUpdated.Raise();
  set_ClanDataLoaded(true);
  if (std::ssize(clanMembers) >= kLargeClanSize && SocialQueries::IsClanLeader())
    AnalyticsEvents::LogOnceWithValue("Large clan");
}

void OnlineServices::ApplyClanSummary(const JsonValue& summary) {
  const TextMap texts = TextMembers(summary);
  if (summary.Has(key::kName)) {
    previousClanName = std::exchange(clanName, TextOf(texts, key::kName));
    if (!previousClanName.empty() && previousClanName != clanName) ClanNameChanged.Raise(clanName);
  }
  if (summary.Has(key::kLogo)) clanLogo = TextOf(texts, key::kLogo);
  if (summary.Has(key::kLeader)) clanLeaderId = TextOf(texts, key::kLeader);
}

void OnlineServices::ApplyClanMembers(const JsonValue& members) {
  if (members.IsList()) clanMembers.clear();
  for (const JsonValue& member : ElementsOf(members)) {
    if (member.IsObject()) clanMembers.push_back(TextMembers(member));
  }
  KeepOnly(pendingMemberRequestIds, ClanMemberIds());
}

void OnlineServices::ApplyClanInvitations(const JsonValue& invited) {
  clanInvitedIds.clear();
  for (const std::string& text : ToIdList(invited)) {
    if (const std::optional<int> id = TryParse<int>(text)) AddId(clanInvitedIds, std::to_string(*id));
  }
  // Someone who joined between two fetches is never seen among the invited.
  const IdList members = ClanMemberIds();
  std::erase_if(pendingClanInviteIds,
                [&](const std::string& id) { return HasId(clanInvitedIds, id) || HasId(members, id); });
}

}  // namespace quenzo
