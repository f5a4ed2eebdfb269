#pragma once

#include "engine/net/lan/local_network.h"
#include "engine/net/network_player.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Beside the player's PlayerController on its owner's device: hears a player join the room or connect to the local
// game, and tells him what the others can see of this player and that the buffered calls do not carry, part by part.
class PlayerLateJoiners : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static void Describe(Schema<PlayerLateJoiners>& schema);

  // Replays what the others can see of this player to one who has just joined, over either transport.
  void SyncToLatecomer(NetworkPlayer newcomer);

 private:
  void OnPlayerJoined(NetworkPlayer newcomer) override { SyncToLatecomer(newcomer); }
  void OnPlayerConnected(NetworkPlayer newcomer) override { SyncToLatecomer(newcomer); }

  Ref<PlayerController> player;
};

}  // namespace quenzo
