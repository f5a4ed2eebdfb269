/*
 * The static front of the single RoomClient: calls are turned into protocol messages and handed
 * on, and the connection state, the room and the local player are read back from there. Only the
 * offline flag and the address of the last connection are kept here. A request returns at once
 * with whether the state allowed it; its outcome comes later, when RoomClient dispatches the reply
 * and raises the listener events.
 */
#include "engine/net/rooms/realtime_network.h"

#include "engine/base/clock.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/offline_link.h"
#include "engine/net/rooms/room_client.h"
#include "engine/net/session/remote_link.h"
#include "engine/scene/game_object.h"

namespace quenzo {
namespace {

RoomClient& Client() {
  return RoomClient::Get();
}

bool offline = false;
std::string connectedHost;
uint16_t connectedPort = 0;

}  // namespace

void RoomNetwork::AddCallbackTarget(const Ref<GameObject>& target) {
  Client().AddTarget(target);
}

void RoomNetwork::RemoveCallbackTarget(const Ref<GameObject>& target) {
  Client().RemoveTarget(target);
}

bool RoomNetwork::ConnectUsingSettings(const std::string& gameVersion) {
  NetworkSettings::AwaitServer();
  // Leaving offline mode puts the client in Disconnecting, which CanConnect accepts, so the
  // connection below can start in the same call.
  if (offline) set_offlineMode(false);
  if (!Client().CanConnect()) return false;
  // The version is captured by copy because the relink function below outlives this call. An empty
  // host is recorded as empty and replaced only for the link itself.
  const auto link = [gameVersion](const std::string& host, uint16_t port) {
    connectedHost = host;
    connectedPort = port;
    return std::make_shared<RemoteLink>(host.empty() ? NetworkSettings::roomHost : host, port, gameVersion, roomTicket);
  };
  // A request that a service sends on to another takes the game there, and so does its next connection.
  Client().set_relink([link](const std::string& host, uint16_t port) {
    // RoomClient also calls this to go back when the other service cannot be reached, which
    // restores the given address too.
    givenRoomHost = host;
    givenRoomPort = port;
    return link(host, port);
  });
  // Port 0 is resolved before the call, so connectedRoomPort reports the port in use.
  Client().Connect(link(givenRoomHost, givenRoomPort == 0 ? NetworkSettings::roomPort : givenRoomPort));
  return true;
}

const std::string& RoomNetwork::connectedRoomHost() {
  return connectedHost;
}

uint16_t RoomNetwork::connectedRoomPort() {
  return connectedPort;
}

void RoomNetwork::Disconnect() {
  offline = false;
  Client().Disconnect();
}

ConnectionState RoomNetwork::connectionState() {
  switch (Client().state()) {
    case ClientState::Disconnected:
      return ConnectionState::Disconnected;
    case ClientState::Connecting:
      return ConnectionState::Connecting;
    case ClientState::Disconnecting:
      return ConnectionState::Disconnecting;
    // The lobby, joining, being in a room and leaving it all count as connected.
    default:
      return ConnectionState::Connected;
  }
}

ClientState RoomNetwork::connectionStateDetailed() {
  return Client().state();
}

bool RoomNetwork::offlineMode() {
  return offline;
}

void RoomNetwork::set_offlineMode(bool value) {
  if (value == offline) return;
  // Disconnect clears the flag, so the new value has to be set after it. Connect then replaces the
  // closing link without waiting for the next frame.
  Disconnect();
  offline = value;
  if (offline) Client().Connect(std::make_shared<OfflineLink>());
}

bool RoomNetwork::isMessageQueueRunning() {
  return Client().isQueueRunning();
}

void RoomNetwork::set_isMessageQueueRunning(bool value) {
  Client().SetQueueRunning(value);
}

int RoomNetwork::dispatchedMessageCount() {
  return Client().dispatchedCount();
}

double RoomNetwork::time() {
  return Client().time();
}

void RoomNetwork::FetchServerTimestamp() {
  if (connected()) Client().Send(protocol::TimeRequest{Clock::Seconds()});
}

const std::string& RoomNetwork::playerName() {
  return Client().localPlayer().name;
}

void RoomNetwork::set_playerName(const std::string& value) {
  // The limit counts bytes, so a character of several bytes uses up more of it. Nothing has
  // changed yet when this throws.
  if (value.size() > protocol::kMaxNameBytes) throw ArgumentError("the player name is too long");
  // UpdateLocalPlayer replaces the whole description; without the properties here, a new name
  // would wipe them.
  Client().UpdateLocalPlayer({.name = value, .properties = Client().localPlayer().properties});
}

void RoomNetwork::SetPlayerCustomProperties(const CustomProperties& changes) {
  // Merged into a copy, so that keys the caller leaves out keep their values when the whole
  // description is replaced.
  CustomProperties properties(Client().localPlayer().properties);
  properties.Merge(changes);
  Client().UpdateLocalPlayer({.name = playerName(), .properties = properties.entries()});
}

bool RoomNetwork::JoinLobby() {
  return Client().Request(protocol::JoinLobby{lobby}, ClientState::JoiningLobby);
}

const std::vector<RoomInfo>& RoomNetwork::GetRoomList() {
  return Client().roomList();
}

namespace {

protocol::CreateRoom CreateRequest(const std::string& name, const RoomOptions& options, const TypedLobby& inLobby,
                                   const protocol::PlayerDescription& player) {
  return {.player = player,
          .room = {.name = name,
                   .maxPlayers = options.maxPlayers,
                   .open = options.isOpen,
                   .visible = options.isVisible,
                   .customProperties = options.customRoomProperties.entries()},
          .listedKeys = options.customRoomPropertiesForLobby,
          .password = options.password,
          .lobby = inLobby,
          .sharedKeys = options.customRoomPropertiesForAll};
}

}  // namespace

bool RoomNetwork::CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& inLobby) {
  // The password goes along twice: inside the message for the service, and beside it for
  // RoomClient to remember once the room is joined.
  return Client().RequestRoom(CreateRequest(name, options, inLobby, Client().localPlayer()), options.password);
}

bool RoomNetwork::JoinOrCreateRoom(const CustomProperties& expected, const std::string& filter, const std::string& name,
                                   const RoomOptions& options, const TypedLobby& inLobby) {
  const protocol::PlayerDescription player = Client().localPlayer();
  // The 0 takes the place of maxPlayers in a random join, where 0 is also the default;
  // options.maxPlayers applies only to a room that gets created.
  return Client().RequestRoom(protocol::JoinOrCreateRoom{{player, inLobby, expected.entries(), filter, 0},
                                                         CreateRequest(name, options, inLobby, player)},
                              options.password);
}

bool RoomNetwork::JoinRoom(const std::string& name, const std::string& password) {
  // After joining "den" with "x", JoinRoom("den") offers "x" again, while JoinRoom("attic") offers
  // an empty password. The offer is passed on below in either case, so a rejoin keeps it
  // remembered.
  const std::string offered = password.empty() ? Client().RememberedPassword(name) : password;
  return Client().RequestRoom(protocol::JoinRoom{Client().localPlayer(), name, offered}, offered);
}

bool RoomNetwork::JoinRandomRoom(const CustomProperties& expected, int maxPlayers, const TypedLobby& inLobby,
                                 const std::string& filter) {
  // No password is offered, so a successful random join also replaces the remembered one with an
  // empty one.
  return Client().RequestRoom(
      protocol::JoinRandomRoom{Client().localPlayer(), inLobby, expected.entries(), filter, maxPlayers}, {});
}

bool RoomNetwork::LeaveRoom() {
  return Client().LeaveRoom();
}

Ref<Room> RoomNetwork::room() {
  return Client().room();
}

Ref<GameObject> RoomNetwork::Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation) {
  return inRoom() ? Multiplayer::Instantiate(prefab, position, rotation) : nullptr;
}

Ref<GameObject> RoomNetwork::InstantiateSceneObject(const std::string& prefab, Vector3 position, Quaternion rotation) {
  return inRoom() ? Multiplayer::InstantiateSceneObject(prefab, position, rotation) : nullptr;
}

}  // namespace quenzo
