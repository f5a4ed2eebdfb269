#pragma once

#include "protocol/realtime/relay.h"

namespace quenzo::server {

// A room of the service: a relay, the clients behind its players, and what the lobby may know about it.
class Room {
 public:
  using Send = std::function<void(int client, const protocol::Message& message)>;
  using SendToMany = std::function<void(const std::vector<int>& clients, const protocol::Message& message)>;

  // Without `sendToMany`, what goes to several players goes to each through `send`.
  Room(const protocol::CreateRoom& request, std::string gameVersion, Send send, const SendToMany& sendToMany = {});
  Room(const Room&) = delete;

  const std::string& name() const { return relay.room().name; }
  const std::string& gameVersion() const { return version; }
  bool IsEmpty() const { return clientOfPlayer.empty(); }
  const protocol::Lobby& lobby() const { return inLobby; }
  bool IsListedIn(const std::string& gameVersion, const protocol::Lobby& lobby) const;
  // The room as the lobby sees it: with its listed properties only.
  protocol::RoomDescription Listing() const;

  std::optional<protocol::Refusal> CheckEntry(const protocol::PlayerDescription& player,
                                              const std::string& password) const;
  // Answers the client's player id.
  int Join(int client, const protocol::PlayerDescription& player);
  void Leave(int player);
  bool Handle(int player, protocol::Message message) { return relay.Handle(player, std::move(message)); }

 private:
  std::string version;
  protocol::Lobby inLobby;
  std::vector<std::string> listedKeys;
  Bytes passwordDigest;
  std::map<int, int> clientOfPlayer;
  std::vector<int> clients;  // Kept to save allocating
  protocol::Relay relay;
};

}  // namespace quenzo::server
