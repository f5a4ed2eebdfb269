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

void PhotonNetwork::AddCallbackTarget(const Ref<GameObject>& target) {
  Client().AddTarget(target);
}

void PhotonNetwork::RemoveCallbackTarget(const Ref<GameObject>& target) {
  Client().RemoveTarget(target);
}

bool PhotonNetwork::ConnectUsingSettings(const std::string& gameVersion) {
  if (offline) set_offlineMode(false);
  if (!Client().CanConnect()) return false;
  const auto link = [gameVersion](const std::string& host, uint16_t port) {
    connectedHost = host;
    connectedPort = port;
    return std::make_shared<RemoteLink>(host.empty() ? NetworkSettings::roomHost : host, port, gameVersion, roomTicket);
  };
  // A request that a service sends on to another takes the game there, and so does its next connection.
  Client().set_relink([link](const std::string& host, uint16_t port) {
    givenRoomHost = host;
    givenRoomPort = port;
    return link(host, port);
  });
  Client().Connect(link(givenRoomHost, givenRoomPort == 0 ? NetworkSettings::roomPort : givenRoomPort));
  return true;
}

const std::string& PhotonNetwork::connectedRoomHost() {
  return connectedHost;
}

uint16_t PhotonNetwork::connectedRoomPort() {
  return connectedPort;
}

void PhotonNetwork::Disconnect() {
  offline = false;
  Client().Disconnect();
}

ConnectionState PhotonNetwork::connectionState() {
  switch (Client().state()) {
    case ClientState::Disconnected:
      return ConnectionState::Disconnected;
    case ClientState::Connecting:
      return ConnectionState::Connecting;
    case ClientState::Disconnecting:
      return ConnectionState::Disconnecting;
    default:
      return ConnectionState::Connected;
  }
}

ClientState PhotonNetwork::connectionStateDetailed() {
  return Client().state();
}

bool PhotonNetwork::offlineMode() {
  return offline;
}

void PhotonNetwork::set_offlineMode(bool value) {
  if (value == offline) return;
  Disconnect();
  offline = value;
  if (offline) Client().Connect(std::make_shared<OfflineLink>());
}

bool PhotonNetwork::isMessageQueueRunning() {
  return Client().isQueueRunning();
}

void PhotonNetwork::set_isMessageQueueRunning(bool value) {
  Client().SetQueueRunning(value);
}

int PhotonNetwork::dispatchedMessageCount() {
  return Client().dispatchedCount();
}

double PhotonNetwork::time() {
  return Client().time();
}

void PhotonNetwork::FetchServerTimestamp() {
  if (connected()) Client().Send(protocol::TimeRequest{Clock::Seconds()});
}

const std::string& PhotonNetwork::playerName() {
  return Client().localPlayer().name;
}

void PhotonNetwork::set_playerName(const std::string& value) {
  if (value.size() > protocol::kMaxNameBytes) throw ArgumentError("the player name is too long");
  Client().UpdateLocalPlayer({.name = value, .properties = Client().localPlayer().properties});
}

void PhotonNetwork::SetPlayerCustomProperties(const CustomProperties& changes) {
  CustomProperties properties(Client().localPlayer().properties);
  properties.Merge(changes);
  Client().UpdateLocalPlayer({.name = playerName(), .properties = properties.entries()});
}

bool PhotonNetwork::JoinLobby() {
  return Client().Request(protocol::JoinLobby{lobby}, ClientState::JoiningLobby);
}

const std::vector<RoomInfo>& PhotonNetwork::GetRoomList() {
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
          .lobby = inLobby};
}

}  // namespace

bool PhotonNetwork::CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& inLobby) {
  return Client().RequestRoom(CreateRequest(name, options, inLobby, Client().localPlayer()), options.password);
}

bool PhotonNetwork::JoinOrCreateRoom(const CustomProperties& expected, const std::string& filter,
                                     const std::string& name, const RoomOptions& options, const TypedLobby& inLobby) {
  const protocol::PlayerDescription player = Client().localPlayer();
  return Client().RequestRoom(protocol::JoinOrCreateRoom{{player, inLobby, expected.entries(), filter, 0},
                                                         CreateRequest(name, options, inLobby, player)},
                              options.password);
}

bool PhotonNetwork::JoinRoom(const std::string& name, const std::string& password) {
  const std::string offered = password.empty() ? Client().RememberedPassword(name) : password;
  return Client().RequestRoom(protocol::JoinRoom{Client().localPlayer(), name, offered}, offered);
}

bool PhotonNetwork::JoinRandomRoom(const CustomProperties& expected, int maxPlayers, const TypedLobby& inLobby,
                                   const std::string& filter) {
  return Client().RequestRoom(
      protocol::JoinRandomRoom{Client().localPlayer(), inLobby, expected.entries(), filter, maxPlayers}, {});
}

bool PhotonNetwork::LeaveRoom() {
  return Client().LeaveRoom();
}

Ref<Room> PhotonNetwork::room() {
  return Client().room();
}

Ref<GameObject> PhotonNetwork::Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation) {
  return inRoom() ? Multiplayer::Instantiate(prefab, position, rotation) : nullptr;
}

Ref<GameObject> PhotonNetwork::InstantiateSceneObject(const std::string& prefab, Vector3 position,
                                                      Quaternion rotation) {
  return inRoom() ? Multiplayer::InstantiateSceneObject(prefab, position, rotation) : nullptr;
}

}  // namespace quenzo
