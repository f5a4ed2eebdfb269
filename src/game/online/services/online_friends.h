#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// The player's friends on the server: the poll of the lists and the inbox, every while the friends can be seen, and
// asking, accepting, declining, removing and inviting; what it learns it keeps in the friends' fields of
// `OnlineServices`.
class OnlineFriends : public OnlineServicePart {
 public:
  using ResultCallback = OnlineServices::ResultCallback;
  using DeliveryCallback = OnlineServices::DeliveryCallback;

  static inline Ref<OnlineFriends> Instance;

  void StartRefreshLoop() { StartCoroutine(&OnlineFriends::FriendsRefreshLoop); }
  // Polls in the next frame; a full refresh fetches every record again.
  void ForceRefresh(bool fullRefresh);
  void ApplyFriendsReply(const JsonValue& reply, bool fullRefresh);
  static void ApplyFriendNotices(const JsonValue& notices);
  // Rebuilds the lists from a list of relations. With `guarded` the records are fetched only when online.
  void OnFriendListsReply(const std::string& text, bool guarded);
  // The records of the inbox, each a text map, in place of those before: the clans that have invited the player.
  void ApplyFriendListRecords(const JsonList& records);

  // `parameters` go with the analytics event. PostFriendRequest is sent even before the sign-in.
  void SendFriendRequest(const std::string& playerId, JsonObject parameters);
  static void PostFriendRequest(const std::string& playerId, JsonObject parameters, DeliveryCallback onResult);
  void AcceptFriendRequest(const std::string& playerId, ResultCallback onResult);
  void DeclineFriendRequest(const std::string& playerId, ResultCallback onResult);
  static void RemoveFriend(const std::string& friendId, ResultCallback onResult);
  // These two are sent even before the sign-in.
  void ClearReceivedRequests();
  void StartGameInviteRequest(const std::string& friendId);

 private:
  void Awake() override { Instance = this; }
  static OnlineServices& services() { return *OnlineServices::Instance; }
  Routine FriendsRefreshLoop();
  // Seconds between two polls: the server's setting, and a second at the least.
  static float RefreshInterval();
  Routine FriendsRequest(bool fullRefresh);
  IdList MergeFriendLists(const JsonValue& reply, bool fullRefresh);
  void DropStaleFriendRecords();
  void ApplyFriendRelations(const JsonList& relations, bool guarded);
  Routine FriendRequestRoutine(std::string playerId, JsonObject parameters, DeliveryCallback onResult);
  Routine AcceptFriendRequestRoutine(std::string playerId, ResultCallback onResult);
  Routine DeclineFriendRequestRoutine(std::string playerId, ResultCallback onResult);
  Routine RemoveFriendRoutine(std::string friendId, ResultCallback onResult);
  Routine ClearReceivedRequestsRoutine();

  float friendsRefreshCountdown = 20;
};

}  // namespace quenzo
