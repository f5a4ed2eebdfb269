/*
 * Answers yes-or-no questions and lookups about friends, suggestions and the clan without sending
 * requests. The answers are worked out afresh from the lists and records held by the online
 * services, so they are as current as the last update of those. Nearly all queries check first
 * that the services exist, which lets screens ask at any time. Some build on others: a suggestion
 * is hidden once its player has sent a request, and that carries into the queries that decide
 * whether there is anybody to show.
 */
#include "game/online/services/social_queries.h"

#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {

// A request still pending on the server counts as asked: the ids asked from this device are forgotten at each poll,
// and the poll's list of requests sent holds them from then on.
bool SocialQueries::CanInviteFriend(const std::string& playerId) {
  if (!OnlineServices::Instance) return false;
  const OnlineServices& services = *OnlineServices::Instance;
  // The limit is exclusive: with a limit of 100, 99 friends still allow an invitation and 100 do
  // not. The player himself, the placeholder and anyone already a friend or asked are refused.
  return std::ssize(services.friendIds) < OnlineTuning::FriendLimit && !playerId.empty() &&
         playerId != OnlineServices::kPlaceholderId && playerId != services.AccountId &&
         !HasId(services.friendIds, playerId) && !HasId(services.invitedIds, playerId) &&
         !HasId(services.sentRequestIds, playerId);
}

bool SocialQueries::IsFriend(const std::string& playerId) {
  return OnlineServices::Instance && HasId(OnlineServices::Instance->friendIds, playerId);
}

bool SocialQueries::HasSentFriendRequestTo(const std::string& playerId) {
  return OnlineServices::Instance && HasId(OnlineServices::Instance->sentRequestIds, playerId);
}

bool SocialQueries::HasReceivedFriendRequestFrom(const std::string& playerId) {
  return OnlineServices::Instance && HasId(OnlineServices::Instance->receivedRequestIds, playerId);
}

bool SocialQueries::IsShownAsSuggestion(const std::string& playerId) {
  // A mark alone is not enough for a suggestion; without a record there would be nothing to put on
  // the card.
  return OnlineServices::Instance && OnlineServices::Instance->otherRecords.contains(playerId) &&
         !HasReceivedFriendRequestFrom(playerId);
}

bool SocialQueries::HasFriendRecords() {
  // Ids and records are separate collections, so ids may be present before their records; both are
  // needed.
  return OnlineServices::Instance && !OnlineServices::Instance->friendIds.empty() &&
         !OnlineServices::Instance->friendRecords.empty();
}

bool SocialQueries::HasPlayersToShow() {
  if (!OnlineServices::Instance) return false;
  // Friends suffice; otherwise at least one suggestion must be marked Known, where
  // HasMarkedPlayers accepts any mark.
  return HasFriendRecords() || std::ranges::any_of(OnlineServices::Instance->newPlayerMarks, [](const auto& marked) {
           return marked.second == SuggestionMark::Known && IsShownAsSuggestion(marked.first);
         });
}

bool SocialQueries::HasMarkedPlayers() {
  return OnlineServices::Instance &&
         std::ranges::any_of(OnlineServices::Instance->newPlayerMarks,
                             [](const auto& marked) { return IsShownAsSuggestion(marked.first); });
}

bool SocialQueries::HasRequestRecords() {
  // The record of someone who sent a request may sit among the other records, so either collection
  // will do.
  return OnlineServices::Instance && !OnlineServices::Instance->receivedRequestIds.empty() &&
         !(OnlineServices::Instance->requestRecords.empty() && OnlineServices::Instance->otherRecords.empty());
}

bool SocialQueries::HasPlayerRecord(const std::string& playerId) {
  return FindPlayerInfo(playerId) != nullptr;
}

const JsonValue* SocialQueries::FindPlayerInfo(const std::string& playerId) {
  if (!OnlineServices::Instance) return nullptr;
  // The order sets which record wins when a player is in several: friends, then requests, then the
  // others. The pointer leads into the services' own records, so use it at once and do not keep it
  // across an update.
  for (const PlayerRecords* records :
       {&OnlineServices::Instance->friendRecords, &OnlineServices::Instance->requestRecords,
        &OnlineServices::Instance->otherRecords}) {
    if (records->contains(playerId)) return &records->at(playerId);
  }
  return nullptr;
}

SuggestionMark SocialQueries::GetSuggestionMark(const std::string& playerId) {
  // Looked up with contains first, so that asking about an unknown player adds no entry to the
  // marks.
  return OnlineServices::Instance && OnlineServices::Instance->newPlayerMarks.contains(playerId)
             ? OnlineServices::Instance->newPlayerMarks.at(playerId)
             : SuggestionMark::None;
}

bool SocialQueries::IsClanMember(const std::string& playerId) {
  // The member ids come from the clan object, so that must exist as well as the services.
  return OnlineServices::Instance && OnlineClan::Instance && HasId(OnlineClan::Instance->ClanMemberIds(), playerId);
}

bool SocialQueries::IsClanLeader() {
  return OnlineServices::Instance && OnlineServices::IsLocalPlayer(OnlineServices::Instance->clanLeaderId);
}

bool SocialQueries::IsClanInvited(const std::string& playerId) {
  return OnlineServices::Instance && HasId(OnlineServices::Instance->clanInvitedIds, playerId);
}

bool SocialQueries::IsClanFull() {
  // Counts members alone; open invitations matter to IsClanCapacityReached.
  return OnlineServices::Instance &&
         std::ssize(OnlineServices::Instance->clanMembers) >= OnlineClan::get_ClanMemberLimit();
}

bool SocialQueries::IsClanCapacityReached() {
  if (!OnlineServices::Instance) return false;
  // Both the listed invitations and those still pending take up a place. With a limit of 50, 45
  // members, 3 invited and 2 pending make 50, so the capacity is reached although the clan is not
  // full.
  const auto invitations =
      std::ssize(OnlineServices::Instance->clanInvitedIds) + std::ssize(OnlineServices::Instance->pendingClanInviteIds);
  return std::ssize(OnlineServices::Instance->clanMembers) + invitations >= OnlineClan::get_ClanMemberLimit();
}

std::string SocialQueries::ClanLeaderOf(const std::string& playerId) {
  // Reads the cached profile only; a player whose profile is not cached gives an empty text, which
  // does not mean that he has no clan.
  if (!OnlineServices::Instance || !OnlineServices::Instance->profileCache.contains(playerId)) return {};
  return OnlineServices::Instance->profileCache.at(playerId)
      .Get(protocol::key::kProfile)
      .Get(protocol::key::kLeader)
      .ToText();
}

bool SocialQueries::IsInTheMenus() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  // Any other scene, a match included, answers no.
  return scene == SceneNames::kMainMenu || scene == SceneNames::kFriends || scene == SceneNames::kClans;
}

bool SocialQueries::IsFriendsWindowOpen() {
  return FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen();
}

}  // namespace quenzo
