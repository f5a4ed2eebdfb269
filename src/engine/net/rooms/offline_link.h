#pragma once

#include "engine/net/session/link.h"

namespace quenzo {

// Plays the room service for a client that is alone: it grants every request for a room, and relays to nobody.
class OfflineLink : public Link {
 public:
  OfflineLink();

  void Send(const protocol::Message& message) override;
  double time() const override;

 private:
  void On(const protocol::JoinLobby&) { inbox.push_back(protocol::JoinedLobby{}); }
  void On(const protocol::CreateRoom& request) { Enter(request.player, request.room); }
  void On(const protocol::JoinRoom& request) { Enter(request.player, {.name = request.name}); }
  void On(const protocol::JoinRandomRoom& request) { Enter(request.player, {}); }
  void On(const protocol::LeaveRoom& request) { inbox.push_back(request); }
  void On(const auto&) {}

  void Enter(protocol::PlayerDescription player, protocol::RoomDescription room);
};

}  // namespace quenzo
