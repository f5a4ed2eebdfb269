#pragma once

#include <string>

#include "engine/base/json.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// What the screens ask about friends, suggestions and the clan, answered from the social data of `OnlineServices`;
// each answers no, or nothing, while there are no online services.
class SocialQueries {
 public:
  static bool CanInviteFriend(const std::string& playerId);
  static bool IsFriend(const std::string& playerId);
  static bool HasSentFriendRequestTo(const std::string& playerId);  // A request of ours that he has not answered.
  // His request to us waits for an answer. Such a player is answered on the Requests tab, and is not suggested too.
  static bool HasReceivedFriendRequestFrom(const std::string& playerId);
  // A suggested player with a record to show, who has not asked us already.
  static bool IsShownAsSuggestion(const std::string& playerId);
  static bool IsFriendsWindowOpen();
  // On the main menu, the friends screen or the clans screen.
  static bool IsInTheMenus();
  static bool HasFriendRecords();
  static bool HasPlayersToShow();
  static bool HasMarkedPlayers();
  static bool HasRequestRecords();
  static bool HasPlayerRecord(const std::string& playerId);
  static const JsonValue* FindPlayerInfo(const std::string& playerId);
  static SuggestionMark GetSuggestionMark(const std::string& playerId);
  static bool IsClanMember(const std::string& playerId);
  static bool IsClanLeader();
  static bool IsClanInvited(const std::string& playerId);
  static bool IsClanFull();
  static bool IsClanCapacityReached();  // Counts the invitations too.
  static std::string ClanLeaderOf(const std::string& playerId);
};

}  // namespace quenzo
