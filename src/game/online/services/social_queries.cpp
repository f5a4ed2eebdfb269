// What the screens ask about friends, suggestions and the clan.
#include "game/core/definitions/online_tuning.h"
#include "game/online/services/online_services.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {

// A request still pending on the server counts as asked: the ids asked from this device are forgotten at each poll,
// and the poll's list of requests sent holds them from then on.
bool OnlineServices::CanInviteFriend(const std::string& playerId) const {
  return std::ssize(friendIds) < OnlineTuning::FriendLimit && !playerId.empty() && playerId != kPlaceholderId &&
         playerId != AccountId && !HasId(friendIds, playerId) && !HasId(invitedIds, playerId) &&
         !HasId(sentRequestIds, playerId);
}

bool OnlineServices::IsFriend(const std::string& playerId) {
  return Instance && HasId(Instance->friendIds, playerId);
}

bool OnlineServices::HasSentFriendRequestTo(const std::string& playerId) {
  return Instance && HasId(Instance->sentRequestIds, playerId);
}

bool OnlineServices::HasReceivedFriendRequestFrom(const std::string& playerId) {
  return Instance && HasId(Instance->receivedRequestIds, playerId);
}

bool OnlineServices::IsShownAsSuggestion(const std::string& playerId) {
  return Instance && Instance->otherRecords.contains(playerId) && !HasReceivedFriendRequestFrom(playerId);
}

bool OnlineServices::HasFriendRecords() {
  return Instance && !Instance->friendIds.empty() && !Instance->friendRecords.empty();
}

bool OnlineServices::HasPlayersToShow() {
  if (!Instance) return false;
  return HasFriendRecords() || std::ranges::any_of(Instance->newPlayerMarks, [](const auto& marked) {
           return marked.second == SuggestionMark::Known && IsShownAsSuggestion(marked.first);
         });
}

bool OnlineServices::HasMarkedPlayers() {
  return Instance && std::ranges::any_of(Instance->newPlayerMarks,
                                         [](const auto& marked) { return IsShownAsSuggestion(marked.first); });
}

bool OnlineServices::HasRequestRecords() {
  return Instance && !Instance->receivedRequestIds.empty() &&
         !(Instance->requestRecords.empty() && Instance->otherRecords.empty());
}

bool OnlineServices::HasPlayerRecord(const std::string& playerId) {
  return FindPlayerInfo(playerId) != nullptr;
}

const JsonValue* OnlineServices::FindPlayerInfo(const std::string& playerId) {
  if (!Instance) return nullptr;
  for (const PlayerRecords* records : {&Instance->friendRecords, &Instance->requestRecords, &Instance->otherRecords}) {
    if (records->contains(playerId)) return &records->at(playerId);
  }
  return nullptr;
}

SuggestionMark OnlineServices::GetSuggestionMark(const std::string& playerId) {
  return Instance && Instance->newPlayerMarks.contains(playerId) ? Instance->newPlayerMarks.at(playerId)
                                                                 : SuggestionMark::None;
}

bool OnlineServices::IsClanMember(const std::string& playerId) {
  return Instance && HasId(Instance->ClanMemberIds(), playerId);
}

bool OnlineServices::IsClanLeader() {
  return Instance && IsLocalPlayer(Instance->clanLeaderId);
}

bool OnlineServices::IsClanInvited(const std::string& playerId) {
  return Instance && HasId(Instance->clanInvitedIds, playerId);
}

bool OnlineServices::IsClanFull() {
  return Instance && std::ssize(Instance->clanMembers) >= get_ClanMemberLimit();
}

bool OnlineServices::IsClanCapacityReached() {
  if (!Instance) return false;
  const auto invitations = std::ssize(Instance->clanInvitedIds) + std::ssize(Instance->pendingClanInviteIds);
  return std::ssize(Instance->clanMembers) + invitations >= get_ClanMemberLimit();
}

std::string OnlineServices::ClanLeaderOf(const std::string& playerId) const {
  if (!profileCache.contains(playerId)) return {};
  return profileCache.at(playerId).Get(protocol::key::kProfile).Get(protocol::key::kLeader).ToText();
}

}  // namespace quenzo
