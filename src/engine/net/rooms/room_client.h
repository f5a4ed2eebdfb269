#pragma once

#include <functional>
#include <memory>

#include "engine/net/rooms/realtime_network.h"
#include "engine/net/session/link.h"

namespace quenzo {

// The state machine behind RoomNetwork: it sends the requests, and turns the service's messages into events.
class RoomClient {
 public:
  static RoomClient& Get();

  void Dispatch();
  void Flush();

  void AddTarget(const Ref<GameObject>& target);
  void RemoveTarget(const Ref<GameObject>& target);

  bool CanConnect() const;
  void Connect(std::shared_ptr<Link> newLink);
  void Disconnect();
  void SetQueueRunning(bool running);
  void UpdateLocalPlayer(protocol::PlayerDescription description);

  // Makes the link to another room service, as the present one was made, for a request that the service sends on.
  using Relink = std::function<std::shared_ptr<Link>(const std::string& host, uint16_t port)>;
  void set_relink(Relink value) { relink = std::move(value); }

  void Send(const protocol::Message& message);
  // These answer false, and send nothing, when the state does not allow them.
  bool Request(const protocol::Message& request, ClientState waitingState);
  bool RequestRoom(const protocol::Message& request, std::string password);
  bool LeaveRoom();

  ClientState state() const { return currentState; }
  bool isQueueRunning() const { return queueRunning; }
  int dispatchedCount() const { return dispatched; }
  double time() const { return link ? link->time() : 0; }
  const protocol::PlayerDescription& localPlayer() const { return player; }
  const std::vector<RoomInfo>& roomList() const { return listedRooms; }
  const Ref<Room>& room() const { return currentRoom; }
  std::string RememberedPassword(const std::string& roomName) const;

 private:
  void Handle(protocol::Message& message);
  void HandleInRoom(protocol::Message& message);
  void OnWelcome();
  void OnRoomPage(const std::vector<protocol::RoomDescription>& rooms, bool last);
  void OnRefused(const protocol::Refused& refused);
  void OnRefusedElsewhere();
  void OnJoined(const protocol::JoinedRoom& joined);
  void OnLeft();
  void OnBroken(Link::Ending ending);
  // The service holds no room for the request, and says which does: the request goes there. Answers false where it
  // cannot be sent on.
  bool MoveTo(const std::string& host, uint16_t port);
  void FinishDisconnect(DisconnectCause cause);
  void ExitRoom();
  void AnnounceLocalPlayer();

  template <class... Parameters>
  void Raise(void (RoomListener::*event)(Parameters...), Parameters... arguments);

  std::shared_ptr<Link> link;
  ClientState currentState = ClientState::Disconnected;
  ClientState stateBeforeRequest = ClientState::Disconnected;
  bool queueRunning = true;
  int dispatched = 0;
  std::vector<Ref<GameObject>> targets;

  protocol::PlayerDescription player;
  std::vector<RoomInfo> listedRooms;
  std::vector<RoomInfo> arrivingRooms;  // the first pages of a long list
  Ref<Room> currentRoom;

  // A request for a room, until it is answered, and where it is being sent on: to the service that another named,
  // or back to that one, to be answered there, when the other cannot be reached.
  Relink relink;
  std::optional<protocol::Message> pendingRequest;
  enum class Move { None, There, Back };
  Move move = Move::None;
  std::string movedFromHost;
  uint16_t movedFromPort = 0;

  // Kept in memory so that a lost connection can be mended without asking the player again.
  std::string offeredPassword;
  std::string lastRoomName;
  std::string lastRoomPassword;
};

}  // namespace quenzo
