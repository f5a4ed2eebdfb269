#pragma once

#include <string_view>

#include "engine/net/lan/local_network.h"
#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;

// Leaving a networked match, beside the local participant's MatchNetworkPlayer: at the player's word, for the next
// run or duel, or because the connection was lost, with the notice that says why and the countdown before going.
class MatchLeaving : public ScriptBehaviour, public LanListener {
 public:
  static void Describe(Schema<MatchLeaving>& schema);

  void LeaveMatch();
  void PlayNextRunMatch();
  void PlayNextDuel();
  // Closes the local-network game, as its host or a guest.
  static void LeaveLocalGame();
  // Each frame, on the local participant.
  void UpdateLeaveCountdown();

 private:
  void OnDisconnectedFromServer(NetworkDisconnection reason) override;
  void OnFailedToConnect(NetworkConnectionError error) override;
  void ShowNoticeAndLeave(std::string_view term);

  Ref<MatchNetworkPlayer> participant;
  float leaveCountdown = -1;
};

}  // namespace quenzo
