#pragma once

#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class WeaponProjectile;

// Beside a projectile: a player who joins the room, or connects to the local game, while it is out is told by the
// owner's copy how it was set up, and that it was thrown.
class ProjectileLateJoiners : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static void Describe(Schema<ProjectileLateJoiners>& schema);

 private:
  void OnPlayerJoined(NetworkPlayer player) override;
  void OnPlayerConnected(NetworkPlayer player) override;
  void Tell(NetworkPlayer player);

  Ref<WeaponProjectile> projectile;
};

}  // namespace quenzo
