#pragma once

#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Placed in a scene, it connects on its own, joins any open room, and makes a room for four when there is none. It
// shares nothing with the connect screen: its version text is its own, and it tries to connect once.
class QuickJoinBehaviour : public ScriptBehaviour, public RoomListener {
 public:
  static void Describe(Schema<QuickJoinBehaviour>& schema);

  bool autoConnect = true;
  int version = 1;
  bool connectInUpdate = true;  // No connection has been started yet.

 private:
  void Start() override;
  void Update() override;

  void OnConnectedToMaster() override;
  void OnJoinedLobby() override { OnConnectedToMaster(); }
  void OnRandomJoinFailed() override;
  void OnFailedToConnectToService(DisconnectCause cause) override;
  void OnJoinedRoom() override { Log::Info("The quick join is in a room"); }
};

}  // namespace quenzo
