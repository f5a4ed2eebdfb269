/*
 * Ties a relay, which knows players by id, to the service's clients: what the relay sends goes
 * through clientOfPlayer to find the connection behind each player. Join and Leave keep that map
 * in step with the relay.
 */
#include "server/rooms/room.h"

#include <algorithm>

#include "engine/base/crypto.h"

namespace quenzo::server {
namespace {

using namespace protocol;

RoomDescription Described(const CreateRoom& request) {
  RoomDescription room = request.room;
  room.hasPassword = !request.password.empty();
  // 0, a negative number or one above the limit becomes the limit.
  if (room.maxPlayers <= 0 || room.maxPlayers > kMaxPlayersPerRoom) room.maxPlayers = kMaxPlayersPerRoom;
  return room;
}

Bytes Digest(const std::string& roomName, const std::string& password) {
  // Keyed with the room's name, so the same password gives different digests in different rooms.
  return Crypto::HmacSha256(roomName, password);
}

}  // namespace

// The relay's handlers hold `this`, so a room must stay where it was built.
Room::Room(const CreateRoom& request, std::string gameVersion, Send send, const SendToMany& sendToMany)
    : version(std::move(gameVersion)),
      inLobby(request.lobby),
      listedKeys(request.listedKeys),
      passwordDigest(Digest(request.room.name, request.password)),
      relay(
          Described(request),
          [this, send = std::move(send)](int player, const Message& message) {
            send(clientOfPlayer.at(player), message);
          },
          sendToMany ? [this, sendToMany](const std::vector<int>& players, const Message& message) {
            clients.clear();
            for (const int player : players) {
              clients.push_back(clientOfPlayer.at(player));
            }
            sendToMany(clients, message);
          } : Relay::DeliverToMany{},
          request.sharedKeys) {}

bool Room::IsListedIn(const std::string& gameVersion, const Lobby& wanted) const {
  return relay.room().visible && version == gameVersion && inLobby == wanted;
}

RoomDescription Room::Listing() const {
  RoomDescription listing = relay.room();
  // Removes from the copy only; the relay keeps every property.
  std::erase_if(listing.customProperties,
                [&](const auto& property) { return std::ranges::count(listedKeys, property.first) == 0; });
  return listing;
}

std::optional<Refusal> Room::CheckEntry(const PlayerDescription& player, const std::string& password) const {
  const bool admitted =
      !relay.room().hasPassword || Crypto::ConstantTimeEquals(Digest(name(), password), passwordDigest);
  if (!admitted) return Refusal::WrongPassword;
  return relay.CheckEntry(player);
}

int Room::Join(int client, const PlayerDescription& player) {
  const int id = relay.nextPlayerId();
  // Mapped before the relay joins the player: anything sent to him meanwhile looks his client up
  // with `at`, which throws for an unknown id.
  clientOfPlayer[id] = client;
  relay.Join(player);
  return id;
}

void Room::Leave(int player) {
  // The reverse order of Join, for the same reason.
  relay.Leave(player);
  clientOfPlayer.erase(player);
}

}  // namespace quenzo::server
