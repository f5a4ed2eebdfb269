#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

class OnlineServices;

// What friends and clan-mates are playing, asked of the server every while a screen shows them and kept in the
// statuses of `OnlineServices`, and following a friend into his match.
class FriendStatuses : public OnlineServicePart {
 public:
  static inline Ref<FriendStatuses> Instance;

  void ApplyFriendStatuses(const JsonValue& statuses);

  // Each refreshes statuses every 20 seconds until it is stopped.
  void StartFriendStatusLoop();
  void StopFriendStatusLoop();
  void StartFriendProfileLoop();
  void StopFriendProfileLoop();
  void StartClanMemberStatusLoop();
  void StopClanMemberStatusLoop();
  // Asks once for the statuses that the clans screen shows: the friends' while its invitations panel is open, else
  // the clan-mates'.
  void RefreshShown(bool friends);

  // Nothing when the code is no number.
  static std::optional<FriendGameStatus> GetFriendGameStatus(const std::string& code, const std::string& version,
                                                             const std::string& mapId);
  static std::optional<FriendGameStatus> ParseOnlineStatus(const TextMap& status);
  static void JoinFriendGame(const std::string& friendId);

 private:
  void Awake() override { Instance = this; }
  static OnlineServices& services();
  Routine StatusLoop(Routine (FriendStatuses::*refresh)());
  void StartStatusLoop(Coroutine& loop, Routine (FriendStatuses::*refresh)());
  Routine RefreshFriendStatuses();
  Routine RefreshFriendStatusesAndProfiles();
  Routine RefreshClanMemberStatuses();
  Routine RequestFriendStatuses(IdList ids);
  void ApplyFriendClans(const JsonValue& clans);

  Coroutine friendStatusLoop;
  Coroutine friendProfileLoop;
  Coroutine clanMemberStatusLoop;
};

}  // namespace quenzo
