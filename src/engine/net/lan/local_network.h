#pragma once

#include "engine/net/multiplayer.h"

namespace quenzo {

QUENZO_ENUM(NetworkConnectionError, NoError = 0, CreateSocketOrThreadFailure = -2, ConnectionFailed = 15,
            TooManyConnectedPlayers = 18);
QUENZO_ENUM(NetworkDisconnection, Disconnected = 19, LostConnection = 20);
QUENZO_ENUM(NetworkPeerType, Disconnected, Server, Client, Connecting);

// Inherited by a component that wants the local network's events. They reach every such component on an active
// object, enabled or not, in the frame's network phase.
class LanListener {
 public:
  // On the host. A leaver's objects go, on every client, at the end of the frame.
  virtual void OnServerInitialized() {}
  virtual void OnPlayerConnected(NetworkPlayer) {}
  virtual void OnPlayerDisconnected(NetworkPlayer) {}

  // On a client. The game's buffered objects and calls follow OnConnectedToServer.
  virtual void OnConnectedToServer() {}
  virtual void OnFailedToConnect(NetworkConnectionError) {}

  // On both, also after Disconnect. The networked objects stay until the scene changes or another game begins.
  virtual void OnDisconnectedFromServer(NetworkDisconnection) {}

 protected:
  ~LanListener() = default;
};

// Play on the local network, without a server: one player's own process is the host, and always the master. Hosting
// or connecting ends the game that was running. Pass NetworkSettings::lanPort as the port.
class Network {
 public:
  // For that many players besides the host.
  static NetworkConnectionError InitializeServer(int connections, int port);
  // The outcome always comes as an event.
  static NetworkConnectionError Connect(const std::string& address, int port);
  static void Disconnect();
  // The host sends that player away; a client that names the host leaves.
  static void CloseConnection(NetworkPlayer target);

  static NetworkPeerType peerType();
  static bool isServer() { return peerType() == NetworkPeerType::Server; }
  static bool isClient() { return peerType() == NetworkPeerType::Client; }
  static NetworkPlayer player() { return Multiplayer::localPlayer(); }
  // The host's clients, or a client's host.
  static std::vector<NetworkPlayer> connections();

  // This device's address as the other players see it.
  static std::string ipAddress();
  static bool HavePublicAddress();

  // The host's clock in seconds, on clients too; 0 outside a game.
  static double time();

  // While this is off every message and event waits. Hosting and connecting switch it on.
  static bool isMessageQueueRunning();
  static void set_isMessageQueueRunning(bool value);

  // As Multiplayer's, by the prefab's resource name, but outside a game nothing is created.
  static Ref<GameObject> Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation);
  static void Destroy(const Ref<GameObject>& object) { Multiplayer::Destroy(object); }
  static void RemoveRPCs(NetworkViewID view) { Multiplayer::RemoveRPCs(view); }
  // Drops the buffered calls that a player has sent. Only that player or the host can.
  static void RemoveRPCs(NetworkPlayer sender);
};

}  // namespace quenzo
