/*
 * Runs the connection to the room service as a state machine. Requests send a message and move to
 * a waiting state; once a frame Dispatch takes the replies from the link, and Handle moves the
 * state on and raises the listener events. In a room, messages go to the Session first and only
 * then to the Room and the listeners. Disconnect merely marks the state, and the next Dispatch
 * completes it. Rooms are torn down through ExitRoom, which has to come before a new link or
 * session takes over.
 */
#include "engine/net/rooms/room_client.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/net/session/session.h"
#include "engine/scene/class_answers.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

const FrameHook kDispatch(FramePhase::Network, [] { RoomClient::Get().Dispatch(); });
const FrameHook kFlush(FramePhase::Flush, [] { RoomClient::Get().Flush(); });

}  // namespace

RoomClient& RoomClient::Get() {
  // Never deleted, so code that runs during static destruction can still reach it. The quitting
  // hook is added once, on first use.
  static RoomClient& client = *[] {
    FrameLoop::Quitting().Add(&RoomNetwork::Disconnect);
    return new RoomClient;
  }();
  return client;
}

template <class... Parameters>
void RoomClient::Raise(void (RoomListener::*event)(Parameters...), Parameters... arguments) {
  std::vector<Ref<Component>> listeners;
  // Works on a copy of the targets, as an event may add or remove some.
  for (const Ref<GameObject>& target : std::vector(targets)) {
    if (!target || !target->activeInHierarchy()) continue;
    // Gathered first, as an event may add or remove components.
    listeners.clear();
    for (const Ref<Component>& component : target->components()) {
      if (component && IsOfClass<RoomListener>(*component)) listeners.push_back(component);
    }
    for (const Ref<Component>& listener : listeners) {
      // An earlier listener of the same event may have destroyed this one.
      if (!listener) continue;
      Guard(target.Get(), "room event", [&] { (dynamic_cast<RoomListener*>(listener.Get())->*event)(arguments...); });
    }
  }
}

void RoomClient::AddTarget(const Ref<GameObject>& target) {
  // Destroyed objects are dropped here; until then Raise skips them. An object is held once at
  // most, or its components would hear each event twice.
  std::erase_if(targets, [](const Ref<GameObject>& known) { return !known; });
  if (std::ranges::count(targets, target) == 0) targets.push_back(target);
}

void RoomClient::RemoveTarget(const Ref<GameObject>& target) {
  std::erase(targets, target);
}

bool RoomClient::CanConnect() const {
  // Connecting over an unfinished disconnect is allowed: Connect replaces the link and the state,
  // so FinishDisconnect and its events do not come for the old connection.
  return currentState == ClientState::Disconnected || currentState == ClientState::Disconnecting;
}

void RoomClient::Connect(std::shared_ptr<Link> newLink) {
  ExitRoom();
  listedRooms.clear();
  arrivingRooms.clear();
  link = std::move(newLink);
  currentState = ClientState::Connecting;
  queueRunning = true;
  pendingRequest.reset();
  move = Move::None;
}

// The room lasts out the frame, since the caller's own code usually goes on to read it.
void RoomClient::Disconnect() {
  if (!link) return;
  link->Close();
  currentState = ClientState::Disconnecting;
}

void RoomClient::SetQueueRunning(bool running) {
  // Setting the same value again sends nothing.
  if (std::exchange(queueRunning, running) == running) return;
  // The process may be put to sleep before this frame ends.
  Send(protocol::Hold{!running});
  Flush();
}

void RoomClient::UpdateLocalPlayer(protocol::PlayerDescription description) {
  player = std::move(description);
  // Outside a room the description is only stored; requests carry it, and OnJoined announces it.
  if (currentRoom) AnnounceLocalPlayer();
}

void RoomClient::AnnounceLocalPlayer() {
  Session& session = Session::Get();
  // The id belongs to the room, so it is filled in anew for each announcement. The roster is
  // updated before sending, so that local readers see the change at once.
  player.id = session.roster().localId();
  session.roster().Put(player);
  session.Send(protocol::UpdatePlayer{player});
}

void RoomClient::Send(const protocol::Message& message) {
  if (link) link->Send(message);
}

void RoomClient::Flush() {
  if (link) link->Flush();
}

bool RoomClient::Request(const protocol::Message& request, ClientState waitingState) {
  // Only the two idle states accept a request, so no second one can start while another waits for
  // its answer.
  if (currentState != ClientState::ConnectedToMaster && currentState != ClientState::JoinedLobby) return false;
  Send(request);
  // Kept for OnRefused: a join refused after asking from JoinedLobby returns there, not to
  // ConnectedToMaster.
  stateBeforeRequest = std::exchange(currentState, waitingState);
  return true;
}

bool RoomClient::RequestRoom(const protocol::Message& request, std::string password) {
  if (!Request(request, ClientState::Joining)) return false;
  // Stored only once the request is accepted, or a rejected call would overwrite the password of
  // the one under way.
  offeredPassword = std::move(password);
  pendingRequest = request;
  return true;
}

// The request goes again to the other service, marked as sent on, so that it is answered there; the events are those
// of the request alone, as if one service had answered it.
bool RoomClient::MoveTo(const std::string& host, uint16_t port) {
  // Without a relink function, a request to repeat or a port, or during another move, the caller
  // reports a refusal instead.
  if (!relink || !pendingRequest || port == 0 || move != Move::None) return false;
  std::visit(
      [](auto& request) {
        using Kind = std::decay_t<decltype(request)>;
        // JoinOrCreateRoom carries the mark in its join part; the others carry it directly, if
        // they have one.
        if constexpr (std::is_same_v<Kind, protocol::JoinOrCreateRoom>) request.join.forwarded = true;
        if constexpr (requires { request.forwarded; }) request.forwarded = true;
      },
      *pendingRequest);
  // Read before relink runs, which overwrites both with the new address.
  movedFromHost = RoomNetwork::connectedRoomHost();
  movedFromPort = RoomNetwork::connectedRoomPort();
  Log::Info("The room service sends the request on to {}:{}", host.empty() ? "its back-end's host" : host, port);
  link->Close();
  link = relink(host, port);
  // The request is not sent yet: Handle sends it when the new link's greeting arrives. The state
  // stays Joining, so listeners notice nothing of the move.
  move = Move::There;
  return true;
}

std::string RoomClient::RememberedPassword(const std::string& roomName) const {
  return roomName == lastRoomName ? lastRoomPassword : std::string();
}

bool RoomClient::LeaveRoom() {
  if (currentState != ClientState::Joined) return false;
  // A held queue would keep the service's answer from being dispatched, and the state would stay
  // at Leaving.
  SetQueueRunning(true);
  Send(protocol::LeaveRoom{});
  Session::Get().StopSending();
  // The room itself stays until that answer arrives and OnLeft takes it down.
  currentState = ClientState::Leaving;
  return true;
}

// A listener may hold the queue, disconnect or even connect anew, so the loop looks again after every message. The
// session may leave the rest for the next frame, when this one has built enough of others' objects.
void RoomClient::Dispatch() {
  if (currentState == ClientState::Disconnecting) return FinishDisconnect(DisconnectCause::None);
  // This copy keeps the link alive while its message is handled, even if a listener connects anew,
  // and lets the loop notice the replacement.
  const std::shared_ptr<Link> source = link;
  if (!source) return;
  source->Receive();
  while (link == source && queueRunning && currentState != ClientState::Disconnecting) {
    const protocol::Message* waiting = source->Peek();
    // The message was only peeked at, so it stays in the link for the next frame.
    if (waiting && currentState == ClientState::Joined && !Session::Get().TakesInThisFrame(*waiting)) break;
    auto message = source->Next();
    if (!message) {
      // Looked at only when no message is left, so everything that arrived before the break is
      // still handled.
      if (source->ending()) OnBroken(*source->ending());
      break;
    }
    ++dispatched;
    Handle(*message);
  }
  dispatched = 0;
}

// Whatever does not suit the state is ignored.
void RoomClient::Handle(protocol::Message& message) {
  if (currentState == ClientState::Joined) return HandleInRoom(message);

  if (currentState == ClientState::Connecting && std::holds_alternative<protocol::TimeReply>(message)) {
    OnWelcome();
  } else if (currentState == ClientState::JoiningLobby && std::holds_alternative<protocol::JoinedLobby>(message)) {
    currentState = ClientState::JoinedLobby;
    Raise(&RoomListener::OnJoinedLobby);
  } else if (currentState == ClientState::Leaving && std::holds_alternative<protocol::LeaveRoom>(message)) {
    OnLeft();
  } else if (const auto* list = std::get_if<protocol::RoomList>(&message)) {
    // A RoomList closes the list, while a RoomListPart below has more pages to follow.
    OnRoomPage(list->rooms, true);
  } else if (const auto* part = std::get_if<protocol::RoomListPart>(&message)) {
    OnRoomPage(part->rooms, false);
  } else if (currentState == ClientState::Joining) {
    if (move != Move::None && std::holds_alternative<protocol::TimeReply>(message)) {
      // Greeted by the service that the request was sent on to.
      move = Move::None;
      // After a failed move this sends the request to the first service again, still marked as
      // forwarded.
      Send(*pendingRequest);
    }
    if (const auto* refused = std::get_if<protocol::Refused>(&message)) OnRefused(*refused);
    if (const auto* joined = std::get_if<protocol::JoinedRoom>(&message)) OnJoined(*joined);
    if (const auto* elsewhere = std::get_if<protocol::RoomElsewhere>(&message)) {
      if (!MoveTo(elsewhere->host, elsewhere->port)) OnRefusedElsewhere();
    }
  }
}

void RoomClient::HandleInRoom(protocol::Message& message) {
  // Read before the Session handles the message, since a departure may change the master.
  const NetworkPlayer formerMaster = Multiplayer::master();
  Session::Get().Handle(message);

  if (const auto* joined = std::get_if<protocol::PlayerJoined>(&message)) {
    Raise(&RoomListener::OnPlayerJoined, NetworkPlayer{joined->player.id});
  } else if (const auto* left = std::get_if<protocol::PlayerLeft>(&message)) {
    // Listeners hear of the new master before they hear who left.
    if (Multiplayer::master() != formerMaster) Raise(&RoomListener::OnMasterClientSwitched, Multiplayer::master());
    Raise(&RoomListener::OnPlayerLeft, NetworkPlayer{left->player});
  } else if (const auto* update = std::get_if<protocol::SetRoomProperties>(&message)) {
    currentRoom->Apply(*update);
    Raise(&RoomListener::OnRoomPropertiesChanged);
  } else if (const auto* access = std::get_if<protocol::SetRoomAccess>(&message)) {
    currentRoom->access = *access;
  }
}

void RoomClient::OnWelcome() {
  // Set first, as JoinLobby is only accepted in this state. With autoJoinLobby on, listeners get
  // OnJoinedLobby and not OnConnectedToMaster.
  currentState = ClientState::ConnectedToMaster;
  if (RoomNetwork::autoJoinLobby) {
    RoomNetwork::JoinLobby();
  } else {
    Raise(&RoomListener::OnConnectedToMaster);
  }
}

void RoomClient::OnRoomPage(const std::vector<protocol::RoomDescription>& rooms, bool last) {
  for (const protocol::RoomDescription& room : rooms) {
    arrivingRooms.push_back({room.name, room.playerCount, room.maxPlayers, room.open, room.hasPassword,
                             CustomProperties(room.customProperties)});
  }
  if (!last) return;
  // The list is swapped in whole with its last page, so GetRoomList never shows half of one.
  listedRooms = std::exchange(arrivingRooms, {});
  Raise(&RoomListener::OnRoomListUpdate);
}

// A service that sends the request on where it cannot be followed has as good as refused it.
void RoomClient::OnRefusedElsewhere() {
  if (!pendingRequest) return;
  if (std::holds_alternative<protocol::JoinRoom>(*pendingRequest)) {
    OnRefused({protocol::Request::JoinRoom, Refusal::NoSuchRoom});
  } else {
    // Any request but JoinRoom, JoinOrCreateRoom included, is reported as a random join that found
    // nothing.
    OnRefused({protocol::Request::JoinRandomRoom, Refusal::NoMatch});
  }
}

void RoomClient::OnRefused(const protocol::Refused& refused) {
  pendingRequest.reset();
  // Restored before the events, so that a listener can make its next request from inside one.
  currentState = stateBeforeRequest;
  if (refused.reason == Refusal::InvalidRequest) Log::Warning("The room service found a request invalid");
  if (refused.request == protocol::Request::CreateRoom) Raise(&RoomListener::OnCreateRoomFailed, refused.reason);
  if (refused.request == protocol::Request::JoinRoom) Raise(&RoomListener::OnJoinRoomFailed, refused.reason);
  if (refused.request == protocol::Request::JoinRandomRoom) Raise(&RoomListener::OnRandomJoinFailed);
}

void RoomClient::OnJoined(const protocol::JoinedRoom& joined) {
  pendingRequest.reset();
  // The session begins first, because the announcement below takes the local id from its roster.
  // Its callback drops the room at once, where Disconnect alone would leave it until the next
  // frame.
  Session::Get().Begin(Session::Kind::Room, link, joined, [this] {
    Disconnect();
    ExitRoom();
  });
  currentState = ClientState::Joined;
  currentRoom = Create<Room>(joined.room);
  listedRooms.clear();
  lastRoomName = joined.room.name;
  // Remembered together with the name, so that JoinRoom can offer it again.
  lastRoomPassword = std::exchange(offeredPassword, {});
  // The name may have changed while the request was under way.
  AnnounceLocalPlayer();
  Raise(&RoomListener::OnJoinedRoom);
}

void RoomClient::OnLeft() {
  ExitRoom();
  Raise(&RoomListener::OnLeftRoom);
  // A listener may have disconnected or connected anew during OnLeftRoom; only otherwise does the
  // client return to the master, and from there to the lobby.
  if (currentState == ClientState::Leaving) OnWelcome();
}

void RoomClient::OnBroken(Link::Ending ending) {
  // Only the way there has a fallback. If the way back breaks as well, the connection is given up
  // below.
  if (move == Move::There) {
    // The service that was named cannot be reached: the one that named it answers the request itself.
    Log::Warning("The room service that the request was sent on to cannot be reached");
    link = relink(movedFromHost, movedFromPort);
    move = Move::Back;
    return;
  }
  move = Move::None;
  // A connection that never came about raises only OnFailedToConnectToService, without
  // OnDisconnected.
  if (currentState != ClientState::Connecting) {
    return FinishDisconnect(ending == Link::Ending::TimedOut ? DisconnectCause::DisconnectByClientTimeout
                                                             : DisconnectCause::DisconnectByServerLogic);
  }
  link.reset();
  currentState = ClientState::Disconnected;
  Raise(&RoomListener::OnFailedToConnectToService, DisconnectCause::ExceptionOnConnect);
}

void RoomClient::FinishDisconnect(DisconnectCause cause) {
  // Noted now, since ExitRoom empties currentRoom.
  const bool wasInRoom = static_cast<bool>(currentRoom);
  pendingRequest.reset();
  move = Move::None;
  ExitRoom();
  link.reset();
  listedRooms.clear();
  arrivingRooms.clear();
  // Everything is reset before the events, so a listener can connect again from within them.
  currentState = ClientState::Disconnected;
  queueRunning = true;
  if (cause != DisconnectCause::None) Raise(&RoomListener::OnConnectionFail, cause);
  if (wasInRoom) Raise(&RoomListener::OnLeftRoom);
  Raise(&RoomListener::OnDisconnected);
}

void RoomClient::ExitRoom() {
  if (!currentRoom) return;
  // The objects go while the session still exists, and the room last. The exchange empties
  // currentRoom beforehand, so code that runs during the destruction already finds no room.
  Session::Get().replicator().DestroyAllObjects();
  Session::Get().End();
  DestroyImmediate(std::exchange(currentRoom, nullptr));
}

}  // namespace quenzo
