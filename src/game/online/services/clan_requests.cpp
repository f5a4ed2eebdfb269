// Founding, joining, changing and leaving a clan.
#include "engine/base/text.h"
#include "game/core/text/word_filter.h"
#include "game/online/services/in_flight.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"

namespace quenzo {
namespace {

constexpr char kMissingData[] = "missing data";
constexpr float kCreationTimeoutSeconds = 25;
constexpr float kLogoRetrySeconds = 10;
constexpr float kLongestLogoRetrySeconds = 600;

}  // namespace

// The base of the requests about the player's present clan. Both ids are read when the form is
// built, so a form made before the clan changes still names the former one.
ServerForm OnlineServices::ClanForm(const std::string& action) const {
  return ServerForm::Signed(action).With(key::kClan, clanId).With(key::kId, AccountId);
}

// A call made offline, or with one of the three texts empty, sends nothing and ends in `onFailure`
// at once. The callback may be null.
void OnlineServices::CreateClan(const std::string& accountId, const std::string& name, const std::string& logo,
                                FailureCallback onFailure) {
  if (onlineEnabled && !accountId.empty() && !name.empty() && !logo.empty()) {
    StartCoroutine(CreateClanRoutine(accountId, name, logo, std::move(onFailure)));
  } else if (onFailure) {
    onFailure(kMissingData);
  }
}

Routine OnlineServices::CreateClanRoutine(std::string accountId, std::string name, std::string logo,
                                          FailureCallback onFailure) {
  const ServerRequest request = ServerForm::Signed(action::kCreateClan)
                                    .With(key::kId, accountId)
                                    .With(key::kName, WordFilter::Filter(name))
                                    .With(key::kLogo, logo)
                                    .Post();
  {
    // The block ends the count at the answer or the deadline, before the callback and the
    // listeners run.
    const InFlight counted(clanCreatesInFlight);
    const float deadline = Time::realtimeSinceStartup() + kCreationTimeoutSeconds;
    co_await WaitUntil([&] { return request.isDone() || Time::realtimeSinceStartup() >= deadline; });
  }
  // A request still under way at the deadline lands here too. Its problem is read first and the
  // request abandoned after.
  if (!request.Succeeded()) {
    if (onFailure) onFailure(request.Problem());
    if (!request.isDone()) request.Abandon();
  } else if (const std::optional<int> id = TryParse<int>(request.Reply())) {
    // Only a real id becomes the player's clan, and it is set before the event so that listeners
    // find it. The event is raised for `kNoClan` as well, so a listener must look at the id it
    // gets.
    if (*id != protocol::kNoClan) set_ClanId(std::to_string(*id));
    ClanCreated.Raise(*id);
  }
}

void OnlineServices::JoinClan(const std::string& id) {
  if (onlineEnabled && !id.empty()) StartCoroutine(JoinClanRoutine(id));
}

Routine OnlineServices::JoinClanRoutine(std::string id) {
  const ServerRequest request =
      ServerForm::Signed(action::kJoinClan).With(key::kTarget, AccountId).With(key::kClan, id).PostAlways();
  // Names the clan while its answer is awaited, and is cleared whether or not the request
  // succeeds.
  pendingClanJoinId = id;
  co_await request;
  pendingClanJoinId.clear();
  if (!request.Succeeded()) co_return;
  // The clan's details come from the staged fields, not from the reply, so they must be filled
  // before the answer arrives. The logo goes first, to be in place when `set_ClanId` raises its
  // event.
  clanLogo = stagedClanLogo;
  set_ClanId(stagedClanId);
  clanName = stagedClanName;
  clanLeaderId = stagedClanLeaderId;
}

void OnlineServices::StartClanRename(const std::string& name, Callback onSuccess, FailureCallback onFailure) {
  if (onlineEnabled) StartCoroutine(RenameClan(name, std::move(onSuccess), std::move(onFailure)));
}

// Leaves `clanName` as it is: the new name comes with a later clan summary, where
// `ApplyClanSummary` sees the difference and raises `ClanNameChanged`.
Routine OnlineServices::RenameClan(std::string name, Callback onSuccess, FailureCallback onFailure) {
  const ServerRequest request = ClanForm(action::kRenameClan).With(key::kName, WordFilter::Filter(name)).Post();
  co_await request;
  if (request.Succeeded()) {
    if (onSuccess) onSuccess();
  } else if (onFailure) {
    onFailure(request.Problem());
  }
}

void OnlineServices::StartClanLogoUpload() {
  if (onlineEnabled) Restart(&OnlineServices::UploadClanLogo);
}

// Sent again until it is accepted, each time after a longer wait.
Routine OnlineServices::UploadClanLogo() {
  // The clan and its logo are read anew on each pass, so a logo changed during a wait is the one
  // sent next, and losing the clan ends the loop.
  for (int attempt = 0; !clanId.empty(); ++attempt) {
    const ServerRequest request = ClanForm(action::kSetClanLogo).With(key::kLogo, clanLogo).Post();
    co_await request;
    if (request.Succeeded()) co_return;
    co_await WaitRealtime(GrowingWait(attempt, kLogoRetrySeconds, kLongestLogoRetrySeconds));
  }
}

// Changes nothing kept here. A later `FetchClanData` that is answered with an empty text or a bare
// number clears the clan.
void OnlineServices::DisbandClan() {
  if (onlineEnabled && !clanId.empty()) StartCoroutine(SendOnce(ClanForm(action::kDisbandClan).Post()));
}

// Without a `memberId` the target is the player himself, who thus leaves the clan.
void OnlineServices::RemoveFromClan(std::optional<std::string> memberId) {
  if (!onlineEnabled) return;
  StartCoroutine(SendOnce(ClanForm(action::kRemoveFromClan).With(key::kTarget, memberId.value_or(AccountId)).Post()));
}

void OnlineServices::SendClanMemberRequest(const std::string& memberId) {
  if (!onlineEnabled || memberId.empty()) return;
  const ServerForm form = ClanForm(action::kExpelMember).With(key::kTarget, memberId);
  StartCoroutine(SendPendingRequest(form, &OnlineServices::pendingMemberRequestIds, memberId));
}

// `id` is the clan's. With a `playerId` the invitation of that player is cancelled; without one,
// the invitation is the player's own.
void OnlineServices::CancelClanInvitation(const std::string& id, std::optional<std::string> playerId) {
  if (!onlineEnabled || id.empty()) return;
  const ServerForm form = ServerForm::Signed(action::kCancelInvitation)
                              .With(key::kTarget, playerId.value_or(AccountId))
                              .With(key::kClan, id)
                              .With(key::kId, AccountId);
  StartCoroutine(SendPendingRequest(form, &OnlineServices::pendingInvitationCancelIds, playerId.value_or("")));
}

// Takes the id off the pending list only after a failure. After a success it stays until
// `ApplyClanData` finds that the member or the invitation is gone. The id is not added here, so
// whoever calls must have marked it.
Routine OnlineServices::SendPendingRequest(ServerForm form, IdList OnlineServices::* pending, std::string playerId) {
  const ServerRequest request = form.Post();
  co_await request;
  if (!request.Succeeded()) RemoveId(this->*pending, playerId);
}

void OnlineServices::SendClanInvite(const std::string& playerId, DeliveryCallback onResult) {
  if (!Instance || !onlineEnabled || playerId.empty()) return;
  Instance->StartCoroutine(Instance->SendClanInviteRoutine(playerId, std::move(onResult)));
}

Routine OnlineServices::SendClanInviteRoutine(std::string playerId, DeliveryCallback onResult) {
  const ServerRequest request = ClanForm(action::kInviteToClan).With(key::kTarget, playerId).Post();
  co_await request;
  const bool delivered = request.Succeeded();
  // Shows the player as invited at once instead of at the next clan fetch.
  if (request.Reply() == protocol::kNoDataReply) AddId(clanInvitedIds, playerId);
  if (onResult) onResult(delivered, request.Reply() == protocol::kAlreadyReply);
  // Comes after the callback, which therefore still finds the id pending. A delivered invitation
  // stays pending until `ApplyClanInvitations` sees the player among the invited or the members.
  if (!delivered) RemoveId(pendingClanInviteIds, playerId);
}

}  // namespace quenzo
