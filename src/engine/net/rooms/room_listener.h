#pragma once

#include "engine/base/enum_names.h"
#include "engine/net/network_player.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

QUENZO_ENUM(DisconnectCause, None = 0, ExceptionOnConnect = 1023, DisconnectByClientTimeout = 1040,
            DisconnectByServerLogic = 1043);

using protocol::Refusal;

// Inherited by a component that wants the room service's events. They reach it, enabled or not, while its object is
// active and registered with RoomNetwork::AddCallbackTarget. They come in the frame's network phase, never from
// inside a request.
class RoomListener {
 public:
  // Exactly one of these follows connecting and leaving a room: the second if autoJoinLobby is set.
  virtual void OnConnectedToMaster() {}
  virtual void OnJoinedLobby() {}
  virtual void OnRoomListUpdate() {}

  // The only event of an attempt that failed.
  virtual void OnFailedToConnectToService(DisconnectCause) {}
  // A connection was lost. OnLeftRoom, if it was in a room, and OnDisconnected follow, as they do after Disconnect.
  virtual void OnConnectionFail(DisconnectCause) {}
  virtual void OnDisconnected() {}

  // Also for the room's creator. Switch the message queue off here to hold back the room's objects.
  virtual void OnJoinedRoom() {}
  // The room's instantiated objects go at the end of this frame.
  virtual void OnLeftRoom() {}
  virtual void OnCreateRoomFailed(Refusal) {}
  virtual void OnJoinRoomFailed(Refusal) {}
  virtual void OnRandomJoinFailed() {}

  virtual void OnPlayerJoined(NetworkPlayer) {}
  // The player's objects go at the end of this frame. OnMasterClientSwitched comes first, if that was the master.
  virtual void OnPlayerLeft(NetworkPlayer) {}
  virtual void OnMasterClientSwitched(NetworkPlayer) {}
  virtual void OnRoomPropertiesChanged() {}

 protected:
  ~RoomListener() = default;
};

}  // namespace quenzo
