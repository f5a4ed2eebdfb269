#pragma once

#include <string>
#include <vector>

#include "engine/net/custom_properties.h"
#include "engine/scene/lifetime.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

using protocol::LobbyType;
using TypedLobby = protocol::Lobby;

struct RoomOptions {
  bool isVisible = true;
  bool isOpen = true;
  int maxPlayers = protocol::kMaxPlayersPerRoom;
  CustomProperties customRoomProperties;
  // The keys that the room list shows and that random joins can ask about.
  std::vector<std::string> customRoomPropertiesForLobby;
  // The keys that every member may write; the others only the master may change.
  std::vector<std::string> customRoomPropertiesForAll;
  // Checked by the service, which never gives it out. Random joins pass such a room by.
  std::string password;
};

// A room as the lobby lists it.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = true;
  bool hasPassword = false;
  CustomProperties customProperties;
};

// The room that this client is in. References to it turn false when it has been left.
class Room : public Asset {
 public:
  explicit Room(const protocol::RoomDescription& description);

  int playerCount() const;
  int maxPlayers() const { return capacity; }
  bool hasPassword() const { return locked; }

  // Only the master can change these; for anyone else nothing happens.
  bool open() const { return access.open; }
  void set_open(bool value) { ChangeAccess({value, access.visible}); }
  bool visible() const { return access.visible; }
  void set_visible(bool value) { ChangeAccess({access.open, value}); }

  const CustomProperties& customProperties() const { return properties; }
  // The master may write any, the others those that the room's options share with all; what the service refuses, it
  // sets back to what it holds. The writer reads the new values at once; all members end up with the last write to
  // reach the service.
  void SetCustomProperties(const CustomProperties& changes);

 private:
  friend class RoomClient;

  void ChangeAccess(protocol::SetRoomAccess value);
  void Apply(const protocol::SetRoomProperties& update);

  int capacity;
  bool locked;
  protocol::SetRoomAccess access;
  CustomProperties properties;
  std::map<std::string, int> unconfirmedWrites;
};

}  // namespace quenzo
