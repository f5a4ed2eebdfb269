#pragma once

#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkedDeployable;

// Beside a deployable: when a player joins the room, or connects to the local game, after it was made, the owner's
// copy tells him what the buffered calls cannot (its health, and what its kind adds).
class DeployableLateJoiners : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static void Describe(Schema<DeployableLateJoiners>& schema);

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnPlayerJoined(NetworkPlayer player) override;
  void OnPlayerConnected(NetworkPlayer player) override;
  void Tell(NetworkPlayer player);

  Ref<NetworkedDeployable> deployable;
};

}  // namespace quenzo
