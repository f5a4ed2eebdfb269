// The messages of realtime play. The same ones run between a game and the room service, and between a game and a
// host on the local network. Each lists its fields, in wire order, in `Fields`.
//
// A `sender` field is filled in by the relay; whatever a client puts there is overwritten.
#pragma once

#include <cmath>
#include <tuple>

#include "protocol/realtime/value.h"

namespace quenzo::protocol {

constexpr int kRealtimeVersion = 4;
constexpr uint16_t kDefaultRoomPort = 5055;
constexpr int kMaxPlayersPerRoom = 10;
constexpr size_t kMaxNameBytes = 128;
// The shared clock counts milliseconds in 32 bits.
constexpr double kClockWrapSeconds = 4294967.296;
// Where it starts: clients take a time near 0 for "not known yet".
constexpr double kFirstSharedTime = 10;

// The shared clock of a relay that started `elapsed` seconds ago. Clients keep their copy within the same period.
inline double SharedTimeAfter(double elapsed) {
  return std::fmod(kFirstSharedTime + elapsed, kClockWrapSeconds);
}

// A view id is owner * kViewsPerOwner + a number from 1. Owner 0 is the scene, whose views the master controls:
// those below kFirstSpawnedSceneView are placed in scenes, the others are instantiated during play.
constexpr int kViewsPerOwner = 1000;
constexpr int kSceneOwner = 0;
constexpr int kFirstSpawnedSceneView = 400;

constexpr int OwnerOfView(int view) {
  return view / kViewsPerOwner;
}
constexpr bool IsPlacedView(int view) {
  return view > 0 && view < kFirstSpawnedSceneView;
}

// An enum on the wire ends in `Count`, so that the decoder can check it.
enum class LobbyType : uint8_t { Default = 0, SqlLobby = 2, Count };
enum class Recipients : uint8_t { Others, OthersBuffered, Master, Player, Count };
enum class Request : uint8_t { Connect, CreateRoom, JoinRoom, JoinRandomRoom, Count };
enum class Refusal : uint8_t {
  WrongVersion,
  InvalidRequest,
  NameTaken,
  NoSuchRoom,
  RoomFull,
  RoomClosed,
  WrongPassword,
  NoMatch,
  Count
};

struct Lobby {
  std::string name;
  LobbyType type = LobbyType::Default;
  bool operator==(const Lobby&) const = default;
  static auto Fields(auto& m) { return std::tie(m.name, m.type); }
};

struct RoomDescription {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = true;
  bool visible = true;
  bool hasPassword = false;
  Properties customProperties;
  static auto Fields(auto& m) {
    return std::tie(m.name, m.playerCount, m.maxPlayers, m.open, m.visible, m.hasPassword, m.customProperties);
  }
};

struct PlayerDescription {
  int id = 0;
  std::string name;
  Properties properties;
  static auto Fields(auto& m) { return std::tie(m.id, m.name, m.properties); }
};

// ---- The connection

// A client's first message. Only clients with equal `gameVersion` meet. `ticket` is the back-end's room ticket for the
// player's account, or empty for a player who joins as nobody in particular.
struct Hello {
  int protocolVersion = kRealtimeVersion;
  std::string gameVersion;
  double clientTime = 0;
  std::string ticket;
  static auto Fields(auto& m) { return std::tie(m.protocolVersion, m.gameVersion, m.clientTime, m.ticket); }
};

// The player property in which the room service names the account that the player's ticket proved. Only the service
// sets it: whatever a client puts there is replaced, and a player without a ticket has none.
inline constexpr const char* kAccountProperty = "#account";

struct TimeRequest {
  double clientTime = 0;
  static auto Fields(auto& m) { return std::tie(m.clientTime); }
};

// Answers Hello, which it accepts, and TimeRequest.
struct TimeReply {
  double clientTime = 0;
  double serverTime = 0;
  static auto Fields(auto& m) { return std::tie(m.clientTime, m.serverTime); }
};

// The client has stopped (or resumed) reading and may go to sleep: its silence is tolerated for longer.
struct Hold {
  bool holding = false;
  static auto Fields(auto& m) { return std::tie(m.holding); }
};

struct Refused {
  Request request = Request::Connect;
  Refusal reason = Refusal::InvalidRequest;
  static auto Fields(auto& m) { return std::tie(m.request, m.reason); }
};

// ---- Finding a room

struct JoinLobby {
  Lobby lobby;
  static auto Fields(auto& m) { return std::tie(m.lobby); }
};

struct JoinedLobby {
  static auto Fields(auto&) { return std::tie(); }
};

// The lobby's rooms, with their listed properties only. A list too long for one packet comes in pages: RoomListPart
// messages, then the last page as a RoomList.
struct RoomList {
  std::vector<RoomDescription> rooms;
  static auto Fields(auto& m) { return std::tie(m.rooms); }
};

// A page of a room list, to be joined with what follows it up to the next RoomList.
struct RoomListPart {
  std::vector<RoomDescription> rooms;
  static auto Fields(auto& m) { return std::tie(m.rooms); }
};

// The service names a room whose name is empty.
struct CreateRoom {
  PlayerDescription player;
  RoomDescription room;
  std::vector<std::string> listedKeys;
  std::string password;
  Lobby lobby;
  // The properties that every member may write; the others only the master may change.
  std::vector<std::string> sharedKeys;
  static auto Fields(auto& m) { return std::tie(m.player, m.room, m.listedKeys, m.password, m.lobby, m.sharedKeys); }
};

// `forwarded` is set on a request that another room service sent on here (RoomElsewhere): it is answered here, and
// never sent on again.
struct JoinRoom {
  PlayerDescription player;
  std::string name;
  std::string password;
  bool forwarded = false;
  static auto Fields(auto& m) { return std::tie(m.player, m.name, m.password, m.forwarded); }
};

// The default lobby matches by `expected`, a filter lobby by `filter` alone. `maxPlayers` 0 accepts any size.
struct JoinRandomRoom {
  PlayerDescription player;
  Lobby lobby;
  Properties expected;
  std::string filter;
  int maxPlayers = 0;
  bool forwarded = false;
  static auto Fields(auto& m) { return std::tie(m.player, m.lobby, m.expected, m.filter, m.maxPlayers, m.forwarded); }
};

// A random join that creates `create` when no room fits, in one step: two players who find nothing at the same moment
// meet in the room that the first of them made instead of each making one. A refusal names the request that failed.
// Forwarded, it creates nothing: the room was described with the clock of the service it was meant for, so where the
// room that it was sent on for has gone, the random join is refused and the client asks again here.
struct JoinOrCreateRoom {
  JoinRandomRoom join;
  CreateRoom create;
  static auto Fields(auto& m) { return std::tie(m.join, m.create); }
};

// Answers JoinRoom, JoinRandomRoom or JoinOrCreateRoom when another room service holds the room asked for, or the
// only room that fits: the client connects there, as it connected here, and asks again with `forwarded` set. An empty
// host is the back-end's own, as in the back-end's room tickets.
struct RoomElsewhere {
  std::string host;
  uint16_t port = 0;
  static auto Fields(auto& m) { return std::tie(m.host, m.port); }
};

// The room's buffered instantiations and calls follow, in order.
struct JoinedRoom {
  RoomDescription room;
  std::vector<PlayerDescription> players;
  int localPlayer = 0;
  int master = 0;
  static auto Fields(auto& m) { return std::tie(m.room, m.players, m.localPlayer, m.master); }
};

// The request, and its confirmation.
struct LeaveRoom {
  static auto Fields(auto&) { return std::tie(); }
};

// ---- Inside a room

struct PlayerJoined {
  PlayerDescription player;
  static auto Fields(auto& m) { return std::tie(m.player); }
};

struct PlayerLeft {
  int player = 0;
  int master = 0;
  static auto Fields(auto& m) { return std::tie(m.player, m.master); }
};

struct UpdatePlayer {
  PlayerDescription player;
  static auto Fields(auto& m) { return std::tie(m.player); }
};

// Goes back to its sender too, so that all members see the writes in one order.
struct SetRoomProperties {
  int sender = 0;
  Properties properties;
  static auto Fields(auto& m) { return std::tie(m.sender, m.properties); }
};

struct SetRoomAccess {
  bool open = true;
  bool visible = true;
  static auto Fields(auto& m) { return std::tie(m.open, m.visible); }
};

struct Call {
  int sender = 0;
  bool senderWasMaster = false;
  Recipients recipients = Recipients::Others;
  int player = 0;  // for Recipients::Player
  double time = 0;
  int view = 0;
  std::string method;
  Values arguments;
  static auto Fields(auto& m) {
    return std::tie(m.sender, m.senderWasMaster, m.recipients, m.player, m.time, m.view, m.method, m.arguments);
  }
};

// `views` holds an id for each view of the prefab. The first one stands for the whole object.
struct Spawn {
  int sender = 0;
  double time = 0;
  std::string prefab;
  Vector3 position;
  Quaternion rotation;
  std::vector<int> views;
  static auto Fields(auto& m) { return std::tie(m.sender, m.time, m.prefab, m.position, m.rotation, m.views); }
};

struct Despawn {
  int view = 0;
  static auto Fields(auto& m) { return std::tie(m.view); }
};

// Drops the buffered calls on a view, or with `view` 0 those sent by `player`.
struct ForgetCalls {
  int view = 0;
  int player = 0;
  static auto Fields(auto& m) { return std::tie(m.view, m.player); }
};

struct ViewState {
  int view = 0;
  Values values;
  static auto Fields(auto& m) { return std::tie(m.view, m.values); }
};

struct States {
  int sender = 0;
  bool reliable = false;
  double time = 0;
  std::vector<ViewState> states;
  static auto Fields(auto& m) { return std::tie(m.sender, m.reliable, m.time, m.states); }
};

// The order is the wire's: add at the end only.
using Message = std::variant<Hello, TimeRequest, TimeReply, Hold, Refused, JoinLobby, JoinedLobby, RoomList, CreateRoom,
                             JoinRoom, JoinRandomRoom, JoinedRoom, LeaveRoom, PlayerJoined, PlayerLeft, UpdatePlayer,
                             SetRoomProperties, SetRoomAccess, Call, Spawn, Despawn, ForgetCalls, States, RoomListPart,
                             JoinOrCreateRoom, RoomElsewhere>;

// ---- Between the servers

// A room as the service that holds it lists it to the others, so that they may send players on to it.
struct ListedRoom {
  std::string gameVersion;
  Lobby lobby;
  RoomDescription room;  // With its listed properties only.
  static auto Fields(auto& m) { return std::tie(m.gameVersion, m.lobby, m.room); }
};

// The rooms of one room service, where the players reach it (an empty host is the back-end's own).
struct ServiceRooms {
  std::string host;
  uint16_t port = 0;
  std::vector<ListedRoom> rooms;
  static auto Fields(auto& m) { return std::tie(m.host, m.port, m.rooms); }
};

}  // namespace quenzo::protocol
