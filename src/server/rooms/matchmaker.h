#pragma once

#include <algorithm>
#include <list>
#include <optional>
#include <string>

#include "server/rooms/room.h"
#include "server/rooms/room_directory.h"

namespace quenzo::server {

// What the room service does, apart from its socket: it greets clients, keeps the shared clock and the lobbies, puts
// clients into rooms, and hands a member's messages to its room.
class Matchmaker {
 public:
  // What a member may send to the others of his room: each message at most, and bytes a second, with a few seconds'
  // worth saved up for a burst, as on joining; each message also pays a flat price. A busy match sends far less (see
  // the operator's guide), and a member who goes beyond is dropped.
  static constexpr std::size_t kMostRelayedMessageBytes = 64 * 1024;
  static constexpr double kRelayedBytesPerSecond = 64 * 1024;
  static constexpr double kRelayBurstBytes = 4 * kRelayedBytesPerSecond;
  static constexpr double kRelayedMessagePrice = 64;

  // A greeting's ticket is checked with `ticketKey` at the time `now` gives; without a key, every player is nobody.
  // What a room relays to several of its players goes through `sendToMany` when there is one.
  explicit Matchmaker(Room::Send send, Bytes ticketKey = {}, std::function<std::int64_t()> now = {},
                      Room::SendToMany sendToMany = {});

  // The rooms of the other room services, which the lobbies list beside this one's, and to which a request for a
  // room is sent on when one of them holds it, or holds the only room that fits; `port` is this service's own.
  void ShareRooms(RoomDirectory* directory, std::uint16_t port);
  // This service's rooms as the others see them, the oldest first.
  std::vector<protocol::ListedRoom> Listings() const;

  // From now on a client is let in as it greets, by `letIn`, which answers false when no place is left; without a
  // valid ticket, only while fewer than `ticketlessPlaces` such clients are in. Either refusal ends the client.
  void LetIn(std::function<bool(int client)> letIn, int ticketlessPlaces);

  void Add(int client);
  void Remove(int client);
  // False means that the client should be dropped: it broke the protocol, or its greeting was refused (see
  // `TurnedAway`). `bytes` is the message's size on the wire.
  bool Handle(int client, protocol::Message message, std::size_t bytes = 0);
  // Why the client's greeting was refused, if it was: a client that is turned away has kept to the protocol.
  std::optional<std::string> TurnedAway(int client) const;

  // Tells the clients in lobbies about changed rooms, a few times a second at most.
  void PublishRoomLists();

  std::size_t roomCount() const { return rooms.size(); }
  std::size_t clientCount() const { return clients.size(); }
  std::size_t playerCount() const {
    return std::ranges::count_if(clients, [](const auto& entry) { return entry.second.room != nullptr; });
  }

 private:
  struct Client {
    int id = 0;
    std::optional<std::string> gameVersion;  // known once greeted
    std::optional<protocol::Lobby> lobby;
    Room* room = nullptr;
    int player = 0;
    int wrongPasswords = 0;
    std::string account;                    // Proved by the greeting's ticket.
    bool ticketless = false;                // Greeted without a valid ticket where tickets are checked.
    std::optional<std::string> turnedAway;  // Why its greeting was refused.
    // What the client may still send to the others of its room, in bytes; it grows with the clock, and goes with him
    // from room to room, so that leaving and joining again fills it no faster.
    double relayAllowance = kRelayBurstBytes;
    double relayCountedAt = 0;
  };

  bool Greet(Client& client, const protocol::Hello& hello);
  bool HandleInRoom(Client& client, protocol::Message message, std::size_t bytes);
  bool On(Client& client, const protocol::JoinLobby& request);
  bool On(Client& client, protocol::CreateRoom request);
  bool On(Client& client, const protocol::JoinRoom& request);
  bool On(Client& client, const protocol::JoinRandomRoom& request);
  bool On(Client& client, protocol::JoinOrCreateRoom request);
  bool On(Client&, const auto&) { return false; }

  bool Refuse(const Client& client, protocol::Request request, protocol::Refusal reason);
  void Enter(Client& client, Room& room, protocol::PlayerDescription player);
  void LeaveRoom(Client& client);
  Room* FindRoom(const Client& client, const std::string& name);
  // The oldest room that fits, or null; nullopt when the request cannot be understood.
  std::optional<Room*> FindRandomRoom(const Client& client, const protocol::JoinRandomRoom& request);
  bool SendOnToFit(const Client& client, const protocol::JoinRandomRoom& request);
  // Sends the client on to the service that holds a room that fits, if another does; answers whether it did.
  bool SendOn(const Client& client, const RoomDirectory::Fits& fits);
  // What other services hold for the client's lobby, as far as it is known.
  using Elsewhere =
      std::map<std::tuple<std::string, std::string, protocol::LobbyType>, std::vector<protocol::RoomDescription>>;
  const std::vector<protocol::RoomDescription>& RoomsElsewhere(const Client& client, Elsewhere& known);
  // Answers the number of pages it took.
  size_t SendRoomList(const Client& client, Elsewhere& elsewhere);
  double SharedTime() const;

  Room::Send send;
  Room::SendToMany sendToMany;
  Bytes ticketKey;
  std::function<std::int64_t()> now;
  RoomDirectory* directory = nullptr;
  std::uint16_t port = 0;
  std::uint64_t directoryGeneration = 0;
  std::map<int, Client> clients;
  std::function<bool(int client)> letIn;
  int ticketlessPlaces = 0;
  int ticketlessClients = 0;
  std::list<Room> rooms;  // oldest first
  double clockStart;
  bool listsChanged = false;
  double nextListTime = 0;
};

}  // namespace quenzo::server
