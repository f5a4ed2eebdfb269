/*
 * Takes clients from their greeting to a lobby and into rooms, one message at a time: Handle
 * chooses the way by whether the client has greeted and whether it is in a room. Requests for a
 * room look through this service's rooms first and then, given a directory, through those of the
 * others, whose address the client is told. Enter and LeaveRoom are the way into a room and out of
 * it, and both mark the lists as changed. PublishRoomLists sends marked changes to the lobbies and
 * has to be called again and again, since it puts off what comes too early.
 */
#include "server/rooms/matchmaker.h"

#include <algorithm>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "protocol/realtime/codec.h"
#include "server/room_ticket.h"
#include "server/rooms/room_filter.h"

namespace quenzo::server {
namespace {

using namespace protocol;

// Some times travel as floats, so an idle service that has run this long starts its clock again.
constexpr double kClockRestartSeconds = 6 * 3600;
// Multiplied by the pages of the longest list in a round: one of 4 pages puts the next round off
// by a second.
constexpr double kListIntervalSeconds = 0.25;
// A page of the room list; a room's listing is far smaller.
constexpr size_t kMaxListBytes = kMaxPacketBytes / 2;
constexpr size_t kMaxListedKeys = 32;
constexpr int kMaxWrongPasswords = 10;
// The most rooms of other services that a lobby lists, those with places first: enough to choose from, where the
// rooms of every service would make each list as long as all of them. A room beyond them is still found by its name
// and by quick play.
constexpr size_t kMostListedElsewhere = 200;

bool IsShort(const std::string& text) {
  return text.size() <= kMaxNameBytes;
}

bool IsAcceptable(const CreateRoom& request) {
  return IsShort(request.room.name) && IsShort(request.lobby.name) && AreAcceptable(request.room.customProperties) &&
         request.listedKeys.size() <= kMaxListedKeys && std::ranges::all_of(request.listedKeys, IsShort) &&
         request.sharedKeys.size() <= kMaxListedKeys && std::ranges::all_of(request.sharedKeys, IsShort);
}

std::optional<RoomFilter> FilterFor(const JoinRandomRoom& request) {
  // The filter text counts in an SQL lobby only. Elsewhere each expected property must be present
  // and equal, and with none expected every room passes. They are copied into the function, which
  // may therefore outlive the request.
  if (request.lobby.type == LobbyType::SqlLobby) return ParseRoomFilter(request.filter);
  return [expected = request.expected](const Properties& properties) {
    return std::ranges::all_of(expected, [&](const auto& wanted) {
      const auto found = properties.find(wanted.first);
      return found != properties.end() && Compare(found->second, wanted.second) == 0;
    });
  };
}

// A listed room as FindRandomRoom would take it for the request, apart from its filter.
bool Admits(const ListedRoom& listed, const std::string& gameVersion, const JoinRandomRoom& request) {
  // There is only a listing here, no Room whose CheckEntry could be asked, so the entry rules are
  // read off its fields. A request's maxPlayers of 0 takes rooms of every size; 4 takes only rooms
  // for exactly 4.
  const RoomDescription& room = listed.room;
  return room.visible && listed.gameVersion == gameVersion && listed.lobby == request.lobby && room.open &&
         !room.hasPassword && room.playerCount < room.maxPlayers &&
         (request.maxPlayers == 0 || request.maxPlayers == room.maxPlayers);
}

// Joining and leaving change a listing too, but Enter and LeaveRoom mark the lists for those.
bool ChangesListing(const Message& message) {
  return std::holds_alternative<SetRoomProperties>(message) || std::holds_alternative<SetRoomAccess>(message);
}

}  // namespace

Matchmaker::Matchmaker(Room::Send send, Bytes ticketKey, std::function<std::int64_t()> now, Room::SendToMany sendToMany)
    : send(std::move(send)),
      sendToMany(std::move(sendToMany)),
      ticketKey(std::move(ticketKey)),
      now(std::move(now)),
      clockStart(Clock::Seconds()) {}

void Matchmaker::ShareRooms(RoomDirectory* shared, std::uint16_t ownPort) {
  directory = shared;
  port = ownPort;
}

std::vector<ListedRoom> Matchmaker::Listings() const {
  std::vector<ListedRoom> listings;
  // Hidden, closed and full rooms are included: whoever searches the listings filters them, and a
  // search by name may still want a hidden one.
  for (const Room& room : rooms) {
    listings.push_back({room.gameVersion(), room.lobby(), room.Listing()});
  }
  return listings;
}

void Matchmaker::LetIn(std::function<bool(int client)> admit, int ticketless) {
  letIn = std::move(admit);
  ticketlessPlaces = ticketless;
}

void Matchmaker::Add(int client) {
  // Only while nobody is connected: clients have been told the shared time, and a restart would
  // set it back under them.
  if (clients.empty() && SharedTime() > kClockRestartSeconds) clockStart = Clock::Seconds();
  clients[client].id = client;
}

void Matchmaker::Remove(int client) {
  const auto found = clients.find(client);
  if (found == clients.end()) return;
  // Comes before the erase, because it works on the client's entry and its room must forget the
  // player first.
  LeaveRoom(found->second);
  if (found->second.ticketless) --ticketlessClients;
  clients.erase(found);
}

bool Matchmaker::Handle(int id, Message message, std::size_t bytes) {
  const auto found = clients.find(id);
  if (found == clients.end()) return true;  // dropped earlier in the same batch
  Client& client = found->second;
  // The game version doubles as the mark of a greeted client. Until it is set, anything but a
  // Hello ends the client, which is why the code behind this point may dereference it unchecked.
  if (!client.gameVersion) {
    const auto* hello = std::get_if<Hello>(&message);
    return hello && Greet(client, *hello);
  }
  // Answered ahead of the room branch, so that asking for the time uses up none of a member's
  // relay allowance.
  if (const auto* request = std::get_if<TimeRequest>(&message)) {
    send(id, TimeReply{request->clientTime, SharedTime()});
    return true;
  }
  if (client.room) return HandleInRoom(client, std::move(message), bytes);
  // A message without an overload of its own, such as a second Hello, falls to the catch-all On,
  // which answers false and so ends the client.
  return std::visit([&](const auto& request) { return On(client, request); }, message);
}

std::optional<std::string> Matchmaker::TurnedAway(int client) const {
  const auto found = clients.find(client);
  return found == clients.end() ? std::nullopt : found->second.turnedAway;
}

bool Matchmaker::Greet(Client& client, const Hello& hello) {
  if (hello.protocolVersion != kRealtimeVersion || !IsShort(hello.gameVersion)) {
    client.turnedAway = "another version";
    Refuse(client, Request::Connect, Refusal::WrongVersion);
    return false;
  }
  client.gameVersion = hello.gameVersion;
  // A ticket that does not hold leaves the player in the game, as nobody in particular.
  if (!hello.ticket.empty() && !ticketKey.empty()) {
    const std::int64_t seconds = now ? now() : DateTime::UtcNow().ToUnixSeconds();
    client.account = CheckRoomTicket(ticketKey, hello.ticket, seconds).value_or("");
  }
  if (letIn) {
    // Without a key no client counts as ticketless, so the limit applies only where tickets are
    // checked.
    const bool ticketless = !ticketKey.empty() && client.account.empty();
    // The limit is tested first, so letIn is not called for a ticketless client that is over it.
    if ((ticketless && ticketlessClients >= ticketlessPlaces) || !letIn(client.id)) {
      client.turnedAway = fmt::format("no place left{}", ticketless ? " without a valid ticket" : "");
      client.gameVersion.reset();
      Refuse(client, Request::Connect, Refusal::RoomFull);
      return false;
    }
    client.ticketless = ticketless;
    // Remove takes this back by the client's own flag, so the flag and the count must be set
    // together.
    if (ticketless) ++ticketlessClients;
  }
  // The account alone: the ticket that proves it is the player's secret.
  Log::Debug("Rooms: client {} plays version {:?}, {}", client.id, hello.gameVersion,
             client.account.empty() ? std::string("signed in nowhere") : fmt::format("account {}", client.account));
  send(client.id, TimeReply{hello.clientTime, SharedTime()});
  return true;
}

bool Matchmaker::HandleInRoom(Client& client, Message message, std::size_t bytes) {
  if (std::holds_alternative<protocol::LeaveRoom>(message)) {
    LeaveRoom(client);
    send(client.id, protocol::LeaveRoom{});
    return true;
  }
  // A size of 0 means that the caller did not give one, so the message is encoded again to measure
  // it.
  if (bytes == 0) bytes = Encode(message).size();
  const double at = Clock::Seconds();
  // The allowance refills with the time since the last message, up to the burst of 262144 bytes,
  // and each message takes its size plus 64. From a full allowance, three messages of 65536 bytes
  // sent at once leave 65344; a fourth costs 65600, brings it to -256 and ends the client. Since
  // relayCountedAt starts at 0, the cap also keeps the first refill in bounds.
  client.relayAllowance = std::min(
      kRelayBurstBytes, client.relayAllowance + std::max(0.0, at - client.relayCountedAt) * kRelayedBytesPerSecond);
  client.relayCountedAt = at;
  client.relayAllowance -= static_cast<double>(bytes) + kRelayedMessagePrice;
  if (bytes > kMostRelayedMessageBytes || client.relayAllowance < 0) {
    Log::Warning("Rooms: client {} sent its room more than a match does: a message of {} bytes{}", client.id, bytes,
                 client.relayAllowance < 0 ? ", beyond its allowance" : "");
    return false;
  }
  // Marked before the room has judged the message: a change it turns down costs at most a needless
  // round of lists.
  if (ChangesListing(message)) listsChanged = true;
  return client.room->Handle(client.player, std::move(message));
}

bool Matchmaker::On(Client& client, const JoinLobby& request) {
  if (!IsShort(request.lobby.name)) return false;
  client.lobby = request.lobby;
  send(client.id, JoinedLobby{});
  // A newcomer gets the list at once, whatever nextListTime says, and with nothing remembered from
  // an earlier round.
  Elsewhere elsewhere;
  SendRoomList(client, elsewhere);
  return true;
}

bool Matchmaker::On(Client& client, CreateRoom request) {
  if (!IsAcceptable(request) || !protocol::IsAcceptable(request.player)) {
    return Refuse(client, Request::CreateRoom, Refusal::InvalidRequest);
  }
  // Clients tell a generated name by its length and separators.
  if (request.room.name.empty()) request.room.name = Guid::NewGuid().ToString();
  // Names are unique within a game version only, since FindRoom compares both.
  if (FindRoom(client, request.room.name)) return Refuse(client, Request::CreateRoom, Refusal::NameTaken);
  Room& room = rooms.emplace_back(request, *client.gameVersion, send, sendToMany);
  Log::Debug("Rooms: client {} opened room {:?} for {} players{}", client.id, room.name(), request.room.maxPlayers,
             !request.password.empty() ? ", with a password" : "");
  Enter(client, room, request.player);
  return true;
}

bool Matchmaker::On(Client& client, const JoinRoom& request) {
  Room* room = FindRoom(client, request.name);
  if (!room) {
    const auto named = [&](const ListedRoom& listed) {
      // Visibility is not tested: a hidden room can be joined by name, as it can on this service.
      return listed.room.name == request.name && listed.gameVersion == client.gameVersion;
    };
    // A request marked as forwarded is not sent on again, or two services could pass a client back
    // and forth.
    if (!request.forwarded && SendOn(client, named)) return true;
    return Refuse(client, Request::JoinRoom, Refusal::NoSuchRoom);
  }
  if (const auto refusal = room->CheckEntry(request.player, request.password)) {
    // The eleventh wrong password ends the client. The count belongs to the client and is not
    // reset, so changing rooms gains no further tries.
    if (refusal == Refusal::WrongPassword && ++client.wrongPasswords > kMaxWrongPasswords) return false;
    return Refuse(client, Request::JoinRoom, *refusal);
  }
  Enter(client, *room, request.player);
  return true;
}

// Takes the oldest room that fits, so that rooms fill up one after another.
std::optional<Room*> Matchmaker::FindRandomRoom(const Client& client, const JoinRandomRoom& request) {
  const auto filter = FilterFor(request);
  if (!filter) return std::nullopt;
  for (Room& room : rooms) {
    // CheckEntry answers a refusal or nothing, so a value here means the room is passed over. The
    // empty password rules out rooms that have one.
    if (!room.IsListedIn(*client.gameVersion, request.lobby) || room.CheckEntry(request.player, "")) continue;
    const RoomDescription listing = room.Listing();
    if (request.maxPlayers != 0 && request.maxPlayers != listing.maxPlayers) continue;
    // The filter sees the listing, not the room: a property that the room's creator did not list
    // counts as missing, even if the room has it.
    if (!(*filter)(listing.customProperties)) continue;
    return &room;
  }
  return nullptr;
}

// Where no room here fits, one that fits on another service will do.
bool Matchmaker::SendOnToFit(const Client& client, const JoinRandomRoom& request) {
  if (request.forwarded || !directory || !protocol::IsAcceptable(request.player)) return false;
  const auto filter = FilterFor(request);
  if (!filter) return false;
  return SendOn(client, [&](const ListedRoom& listed) {
    return Admits(listed, *client.gameVersion, request) && (*filter)(listed.room.customProperties);
  });
}

bool Matchmaker::On(Client& client, const JoinRandomRoom& request) {
  const auto room = FindRandomRoom(client, request);
  if (!room) return Refuse(client, Request::JoinRandomRoom, Refusal::InvalidRequest);
  if (!*room) {
    if (SendOnToFit(client, request)) return true;
    return Refuse(client, Request::JoinRandomRoom, Refusal::NoMatch);
  }
  Enter(client, **room, request.player);
  return true;
}

bool Matchmaker::On(Client& client, JoinOrCreateRoom request) {
  // Tries a fitting room here, then one on another service, and opens a new one only when both
  // fail.
  const auto room = FindRandomRoom(client, request.join);
  if (!room) return Refuse(client, Request::JoinRandomRoom, Refusal::InvalidRequest);
  if (*room) {
    Enter(client, **room, request.join.player);
    return true;
  }
  // A forwarded client was sent here for a room that has since gone or filled up; it is told so,
  // and no room is opened for it.
  if (request.join.forwarded) return Refuse(client, Request::JoinRandomRoom, Refusal::NoMatch);
  if (SendOnToFit(client, request.join)) return true;
  return On(client, std::move(request.create));
}

bool Matchmaker::SendOn(const Client& client, const RoomDirectory::Fits& fits) {
  if (!directory) return false;
  const std::optional<RoomDirectory::Address> where = directory->Find(port, fits, SteadySeconds());
  if (!where) return false;
  // The client only learns the address. Nothing changes here, and it stays connected until it
  // leaves by itself.
  send(client.id, RoomElsewhere{where->host, where->port});
  return true;
}

bool Matchmaker::Refuse(const Client& client, Request request, Refusal reason) {
  // True keeps the client connected after a refused request; Greet, whose refusals end the client,
  // answers false itself.
  send(client.id, Refused{request, reason});
  return true;
}

void Matchmaker::Enter(Client& client, Room& room, PlayerDescription player) {
  // Whatever account the client claims among its properties is dropped, and only the one its
  // ticket proved is put in. The others in the room thus see no account for a player without a
  // valid ticket.
  player.properties.erase(kAccountProperty);
  if (!client.account.empty()) player.properties[kAccountProperty] = client.account;
  client.lobby.reset();
  client.room = &room;
  client.player = room.Join(client.id, player);
  const protocol::RoomDescription listing = room.Listing();
  Log::Debug("Rooms: client {} joined room {:?}, {} of {} players", client.id, room.name(), listing.playerCount,
             listing.maxPlayers);
  listsChanged = true;
}

void Matchmaker::LeaveRoom(Client& client) {
  if (!client.room) return;
  // The reference stays good because a list does not move its rooms when others come or go; the
  // clients' room pointers rely on the same. The log line below needs the name, so it has to come
  // before the removal, which may destroy this room.
  Room& room = *std::exchange(client.room, nullptr);
  room.Leave(client.player);
  Log::Debug("Rooms: client {} left room {:?}", client.id, room.name());
  rooms.remove_if([](const Room& each) {
    if (each.IsEmpty()) Log::Debug("Rooms: room {:?} closed, empty", each.name());
    return each.IsEmpty();
  });
  listsChanged = true;
}

Room* Matchmaker::FindRoom(const Client& client, const std::string& name) {
  const auto found = std::ranges::find_if(
      rooms, [&](const Room& room) { return room.name() == name && room.gameVersion() == client.gameVersion; });
  return found == rooms.end() ? nullptr : &*found;
}

void Matchmaker::PublishRoomLists() {
  if (directory) {
    const std::uint64_t generation = directory->generation(SteadySeconds());
    // Noted even when it is too early to send, so that a change in the directory is not lost
    // between rounds.
    if (std::exchange(directoryGeneration, generation) != generation) listsChanged = true;
  }
  if (!listsChanged || Clock::Seconds() < nextListTime) return;
  listsChanged = false;
  size_t pages = 1;
  Elsewhere elsewhere;
  for (const auto& [id, client] : clients) {
    if (client.lobby) pages = std::max(pages, SendRoomList(client, elsewhere));
  }
  // A list of many pages goes out less often, so that a crowded lobby costs no more than a list of one page.
  nextListTime = Clock::Seconds() + kListIntervalSeconds * static_cast<double>(pages);
}

const std::vector<RoomDescription>& Matchmaker::RoomsElsewhere(const Client& client, Elsewhere& known) {
  // Clients of one version in one lobby share an answer, so a round asks the directory once for
  // each such group. Empty answers are kept too, and references into the map stay valid as it
  // grows.
  const auto key = std::tuple(*client.gameVersion, client.lobby->name, client.lobby->type);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  std::vector<RoomDescription>& listed = known[key];
  if (directory) {
    listed = directory->List(
        port,
        [&](const ListedRoom& room) {
          return room.room.visible && room.gameVersion == client.gameVersion && room.lobby == client.lobby;
        },
        SteadySeconds());
    // Stable, so within each half the directory's order is kept; the cut that follows then drops
    // full or closed rooms first.
    std::ranges::stable_partition(
        listed, [](const RoomDescription& room) { return room.open && room.playerCount < room.maxPlayers; });
    if (listed.size() > kMostListedElsewhere) listed.resize(kMostListedElsewhere);
  }
  return listed;
}

// This service's rooms first, then those of the others.
size_t Matchmaker::SendRoomList(const Client& client, Elsewhere& elsewhere) {
  std::vector<RoomDescription> listings;
  for (const Room& room : rooms) {
    if (room.IsListedIn(*client.gameVersion, *client.lobby)) listings.push_back(room.Listing());
  }
  std::ranges::copy(RoomsElsewhere(client, elsewhere), std::back_inserter(listings));
  std::vector<std::vector<RoomDescription>> pages(1);
  size_t bytes = 0;
  for (RoomDescription& listing : listings) {
    // Measured as a list of one, so whatever a list adds around its rooms is counted for each
    // room, and a page comes out no larger than reckoned.
    const size_t size = Encode(RoomList{{listing}}).size();
    // A page that is still empty takes its listing whatever the size, so no empty page goes out
    // ahead of it.
    if (bytes + size > kMaxListBytes && !pages.back().empty()) {
      pages.emplace_back();
      bytes = 0;
    }
    bytes += size;
    pages.back().push_back(std::move(listing));
  }
  for (size_t page = 0; page + 1 < pages.size(); ++page) {
    send(client.id, RoomListPart{std::move(pages[page])});
  }
  // RoomList closes the series that the parts began. It is sent even when there are no rooms, as
  // pages starts with one empty page, so a client learns that its lobby has emptied.
  send(client.id, RoomList{std::move(pages.back())});
  return pages.size();
}

double Matchmaker::SharedTime() const {
  return SharedTimeAfter(Clock::Seconds() - clockStart);
}

}  // namespace quenzo::server
