#include "game/online/services/online_clan.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/text/word_filter.h"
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

constexpr char kMissingData[] = "missing data";
constexpr float kCreationTimeoutSeconds = 25;
constexpr float kLogoRetrySeconds = 10;
constexpr float kLongestLogoRetrySeconds = 600;

}  // namespace

QUENZO_REGISTER(OnlineClan);

int OnlineClan::get_ClanMemberLimit() {
  return OnlineTuning::clanMemberLimit;
}

IdList OnlineClan::ClanMemberIds() const {
  IdList ids;
  for (const TextMap& member : services().clanMembers) {
    if (member.contains(key::kId)) ids.push_back(member.at(key::kId));
  }
  return ids;
}

Routine OnlineClan::LobbyPollLoop() {
  while (true) {
    co_await WaitUntil([] {
      return !services().touchHeld && !services().get_ClanId().empty() &&
             SceneLoader::get_ActiveSceneName() == SceneNames::kClans;
    });
    StartCoroutine(FetchClanData());
    // A clan joined or left, or the clans screen opened afresh, asks at once: the screen never shows the clan as it
    // stood at an earlier visit, nor a clan the player has left.
    const float due = Time::realtimeSinceStartup() + kPollSeconds;
    co_await WaitUntil([due, fetchedFor = services().get_ClanId(), opened = ClansController::timesOpened] {
      return Time::realtimeSinceStartup() >= due || services().get_ClanId() != fetchedFor ||
             ClansController::timesOpened != opened;
    });
  }
}

Routine OnlineClan::FetchClanData() {
  if (!OnlineServices::onlineEnabled) co_return;
  const ServerRequest request = ServerForm::Signed(action::kClanData).With(key::kTarget, services().AccountId).Post();
  {
    const InFlight counted(services().clanRequestsInFlight);
    co_await request;
  }
  if (!request.Succeeded()) co_return;
  if (request.Reply().empty() || TryParse<int>(request.Reply())) {
    ClearClanData();
  } else {
    ApplyClanData(request.Parsed());
    // Listeners that ask get_ClanDataLoaded find it set only this second time.
    OnlineServices::ClanDataUpdated.Raise();
  }
}

void OnlineClan::ClearClanData() {
  services().set_ClanId("");
  services().clanName.clear();
  services().clanLogo.clear();
  services().clanLeaderId.clear();
  services().clanMembers.clear();
  services().clanInvitedIds.clear();
  services().pendingClanInviteIds.clear();
  // What came was of the clan just left: that of the next must come before a screen tells of it.
  set_ClanDataLoaded(false);
}

void OnlineClan::ApplyClanData(const JsonValue& reply) {
  if (!reply.IsObject()) return;
  ApplyClanSummary(reply.Get(key::kClan));
  if (reply.Has(key::kMembers)) ApplyClanMembers(reply.Get(key::kMembers));
  if (reply.Has(key::kInvited)) ApplyClanInvitations(reply.Get(key::kInvited));
  KeepOnly(services().pendingInvitationCancelIds, services().clanInvitedIds);
  OnlineServices::ClanDataUpdated.Raise();
  set_ClanDataLoaded(true);
  if (std::ssize(services().clanMembers) >= kLargeClanSize && SocialQueries::IsClanLeader())
    AnalyticsEvents::LogOnceWithValue("Large clan");
}

void OnlineClan::ApplyClanSummary(const JsonValue& summary) {
  const TextMap texts = TextMembers(summary);
  if (summary.Has(key::kName)) {
    services().previousClanName = std::exchange(services().clanName, TextOf(texts, key::kName));
    if (!services().previousClanName.empty() && services().previousClanName != services().clanName)
      services().ClanNameChanged.Raise(services().clanName);
  }
  if (summary.Has(key::kLogo)) services().clanLogo = TextOf(texts, key::kLogo);
  if (summary.Has(key::kLeader)) services().clanLeaderId = TextOf(texts, key::kLeader);
}

void OnlineClan::ApplyClanMembers(const JsonValue& members) {
  if (members.IsList()) services().clanMembers.clear();
  for (const JsonValue& member : ElementsOf(members)) {
    if (member.IsObject()) services().clanMembers.push_back(TextMembers(member));
  }
  KeepOnly(services().pendingMemberRequestIds, ClanMemberIds());
}

void OnlineClan::ApplyClanInvitations(const JsonValue& invited) {
  services().clanInvitedIds.clear();
  for (const std::string& text : ToIdList(invited)) {
    if (const std::optional<int> id = TryParse<int>(text)) AddId(services().clanInvitedIds, std::to_string(*id));
  }
  // Someone who joined between two fetches is never seen among the invited.
  const IdList members = ClanMemberIds();
  std::erase_if(services().pendingClanInviteIds,
                [&](const std::string& id) { return HasId(services().clanInvitedIds, id) || HasId(members, id); });
}

ServerForm OnlineClan::ClanForm(const std::string& action) const {
  return ServerForm::Signed(action).With(key::kClan, services().get_ClanId()).With(key::kId, services().AccountId);
}

void OnlineClan::CreateClan(const std::string& accountId, const std::string& name, const std::string& logo,
                            FailureCallback onFailure) {
  if (OnlineServices::onlineEnabled && !accountId.empty() && !name.empty() && !logo.empty()) {
    StartCoroutine(CreateClanRoutine(accountId, name, logo, std::move(onFailure)));
  } else if (onFailure) {
    onFailure(kMissingData);
  }
}

Routine OnlineClan::CreateClanRoutine(std::string accountId, std::string name, std::string logo,
                                      FailureCallback onFailure) {
  const ServerRequest request = ServerForm::Signed(action::kCreateClan)
                                    .With(key::kId, accountId)
                                    .With(key::kName, WordFilter::Filter(name))
                                    .With(key::kLogo, logo)
                                    .Post();
  {
    const InFlight counted(services().clanCreatesInFlight);
    const float deadline = Time::realtimeSinceStartup() + kCreationTimeoutSeconds;
    co_await WaitUntil([&] { return request.isDone() || Time::realtimeSinceStartup() >= deadline; });
  }
  if (!request.Succeeded()) {
    if (onFailure) onFailure(request.Problem());
    if (!request.isDone()) request.Abandon();
  } else if (const std::optional<int> id = TryParse<int>(request.Reply())) {
    if (*id != protocol::kNoClan) services().set_ClanId(std::to_string(*id));
    services().ClanCreated.Raise(*id);
  }
}

void OnlineClan::JoinClan(const std::string& id) {
  if (OnlineServices::onlineEnabled && !id.empty()) StartCoroutine(JoinClanRoutine(id));
}

Routine OnlineClan::JoinClanRoutine(std::string id) {
  const ServerRequest request =
      ServerForm::Signed(action::kJoinClan).With(key::kTarget, services().AccountId).With(key::kClan, id).PostAlways();
  services().pendingClanJoinId = id;
  co_await request;
  services().pendingClanJoinId.clear();
  if (!request.Succeeded()) co_return;
  services().clanLogo = services().stagedClanLogo;
  services().set_ClanId(services().stagedClanId);
  services().clanName = services().stagedClanName;
  services().clanLeaderId = services().stagedClanLeaderId;
}

void OnlineClan::StartClanRename(const std::string& name, Callback onSuccess, FailureCallback onFailure) {
  if (OnlineServices::onlineEnabled) StartCoroutine(RenameClan(name, std::move(onSuccess), std::move(onFailure)));
}

Routine OnlineClan::RenameClan(std::string name, Callback onSuccess, FailureCallback onFailure) {
  const ServerRequest request = ClanForm(action::kRenameClan).With(key::kName, WordFilter::Filter(name)).Post();
  co_await request;
  if (request.Succeeded()) {
    if (onSuccess) onSuccess();
  } else if (onFailure) {
    onFailure(request.Problem());
  }
}

void OnlineClan::StartClanLogoUpload() {
  if (OnlineServices::onlineEnabled) Restart(&OnlineClan::UploadClanLogo);
}

// Sent again until it is accepted, each time after a longer wait.
Routine OnlineClan::UploadClanLogo() {
  for (int attempt = 0; !services().get_ClanId().empty(); ++attempt) {
    const ServerRequest request = ClanForm(action::kSetClanLogo).With(key::kLogo, services().clanLogo).Post();
    co_await request;
    if (request.Succeeded()) co_return;
    co_await WaitRealtime(GrowingWait(attempt, kLogoRetrySeconds, kLongestLogoRetrySeconds));
  }
}

void OnlineClan::DisbandClan() {
  if (OnlineServices::onlineEnabled && !services().get_ClanId().empty())
    StartCoroutine(OnlineServices::SendOnce(ClanForm(action::kDisbandClan).Post()));
}

void OnlineClan::RemoveFromClan(std::optional<std::string> memberId) {
  if (!OnlineServices::onlineEnabled) return;
  StartCoroutine(OnlineServices::SendOnce(
      ClanForm(action::kRemoveFromClan).With(key::kTarget, memberId.value_or(services().AccountId)).Post()));
}

void OnlineClan::SendClanMemberRequest(const std::string& memberId) {
  if (!OnlineServices::onlineEnabled || memberId.empty()) return;
  const ServerForm form = ClanForm(action::kExpelMember).With(key::kTarget, memberId);
  StartCoroutine(SendPendingRequest(form, &OnlineServices::pendingMemberRequestIds, memberId));
}

void OnlineClan::CancelClanInvitation(const std::string& id, std::optional<std::string> playerId) {
  if (!OnlineServices::onlineEnabled || id.empty()) return;
  const ServerForm form = ServerForm::Signed(action::kCancelInvitation)
                              .With(key::kTarget, playerId.value_or(services().AccountId))
                              .With(key::kClan, id)
                              .With(key::kId, services().AccountId);
  StartCoroutine(SendPendingRequest(form, &OnlineServices::pendingInvitationCancelIds, playerId.value_or("")));
}

Routine OnlineClan::SendPendingRequest(ServerForm form, IdList OnlineServices::* pending, std::string playerId) {
  const ServerRequest request = form.Post();
  co_await request;
  if (!request.Succeeded()) RemoveId(services().*pending, playerId);
}

void OnlineClan::SendClanInvite(const std::string& playerId, DeliveryCallback onResult) {
  if (!Instance || !OnlineServices::onlineEnabled || playerId.empty()) return;
  Instance->StartCoroutine(Instance->SendClanInviteRoutine(playerId, std::move(onResult)));
}

Routine OnlineClan::SendClanInviteRoutine(std::string playerId, DeliveryCallback onResult) {
  const ServerRequest request = ClanForm(action::kInviteToClan).With(key::kTarget, playerId).Post();
  co_await request;
  const bool delivered = request.Succeeded();
  if (request.Reply() == protocol::kNoDataReply) AddId(services().clanInvitedIds, playerId);
  if (onResult) onResult(delivered, request.Reply() == protocol::kAlreadyReply);
  if (!delivered) RemoveId(services().pendingClanInviteIds, playerId);
}

}  // namespace quenzo
