#pragma once

#include "engine/net/multiplayer.h"
#include "engine/net/rooms/room.h"
#include "engine/net/rooms/room_listener.h"

namespace quenzo {

QUENZO_ENUM(ConnectionState, Disconnected, Connecting, Connected, Disconnecting);
QUENZO_ENUM(ClientState, Disconnected, Connecting, ConnectedToMaster, JoiningLobby, JoinedLobby, Joining, Joined,
            Leaving, Disconnecting);

// Play in the rooms of the realtime service: connecting, the lobby, and getting in and out of a room. A request
// answers false, and does nothing, if it does not suit the present state; otherwise a RoomListener hears the outcome.
class RoomNetwork {
 public:
  // Whether to enter `lobby`, and so get its room list, after connecting and after leaving a room.
  static inline bool autoJoinLobby = true;
  // Also the lobby of the requests below that name none.
  static inline TypedLobby lobby;

  // Components of this object that inherit RoomListener get the events. A destroyed object drops out by itself.
  static void AddCallbackTarget(const Ref<GameObject>& target);
  static void RemoveCallbackTarget(const Ref<GameObject>& target);

  // Connects to the service named in NetworkSettings. Only clients with the same version text meet.
  static bool ConnectUsingSettings(const std::string& gameVersion);
  // The back-end's ticket for the player's account, which the greeting carries to the room service (and never to a
  // host on the local network). Without one the player joins rooms as nobody in particular.
  static inline std::string roomTicket;
  // The room server that the back-end gave for the next match, with the ticket: an empty host is the back-end's own
  // (NetworkSettings::roomHost), and port 0 leaves the service of NetworkSettings.
  static inline std::string givenRoomHost;
  static inline uint16_t givenRoomPort = 0;
  // Where the last connection went, as the back-end names it (an empty host for its own), so that it may be told.
  static const std::string& connectedRoomHost();
  static uint16_t connectedRoomPort();
  // Takes effect in the next frame, whether the message queue runs or not.
  static void Disconnect();
  static bool connected() { return connectionState() == ConnectionState::Connected; }
  static ConnectionState connectionState();
  static ClientState connectionStateDetailed();

  // Stands in for the service: connecting and every request for a room succeed, with this client alone in it.
  static bool offlineMode();
  static void set_offlineMode(bool value);

  // While this is off every message and event waits, and the connection outlasts a minute's sleep. Connecting and
  // leaving a room switch it on.
  static bool isMessageQueueRunning();
  static void set_isMessageQueueRunning(bool value);
  // How many messages this frame's burst has dispatched, the present one included; 0 outside it.
  static int dispatchedMessageCount();

  // The shared clock in seconds: 0 until connected, and wrapping at 4294967.
  static double time();
  static void FetchServerTimestamp();

  static const std::string& playerName();
  static void set_playerName(const std::string& value);
  static void SetPlayerCustomProperties(const CustomProperties& changes);

  static bool JoinLobby();
  static const std::vector<RoomInfo>& GetRoomList();

  // The service names a room whose name is empty.
  static bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& inLobby = lobby);
  // Joining the last room again needs no password.
  static bool JoinRoom(const std::string& name, const std::string& password = {});
  // The default lobby matches by `expected`, a SqlLobby by `filter` alone (server/rooms/room_filter.h has the syntax).
  static bool JoinRandomRoom(const CustomProperties& expected = {}, int maxPlayers = 0,
                             const TypedLobby& inLobby = lobby, const std::string& filter = {});
  // A random join that, when no room fits, creates the room `name` with `options` in the same step; the service does
  // both at once, so two players who find nothing at the same moment meet in one room.
  static bool JoinOrCreateRoom(const CustomProperties& expected, const std::string& filter, const std::string& name,
                               const RoomOptions& options, const TypedLobby& inLobby = lobby);
  static bool LeaveRoom();

  // Empty outside a room.
  static Ref<Room> room();
  static bool inRoom() { return static_cast<bool>(room()); }
  static bool isMasterClient() { return inRoom() && Multiplayer::isMaster(); }
  static NetworkPlayer player() { return Multiplayer::localPlayer(); }
  static NetworkPlayer masterClient() { return Multiplayer::master(); }
  static std::vector<NetworkPlayer> playerList() { return Multiplayer::players(); }
  static std::vector<NetworkPlayer> otherPlayers() { return Multiplayer::otherPlayers(); }

  // As Multiplayer's, but outside a room nothing is created.
  static Ref<GameObject> Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation);
  static Ref<GameObject> InstantiateSceneObject(const std::string& prefab, Vector3 position, Quaternion rotation);
  static void Destroy(const Ref<GameObject>& object) { Multiplayer::Destroy(object); }
};

}  // namespace quenzo
