/*
 * Runs this process's one local-network game behind the static Network functions, which all work
 * on a single LanPeer. Hosting or connecting first ends the current game, then opens a new link.
 * From then on the frame drives everything: the network phase raises a pending event, receives,
 * and passes each message to the Session, raising listener events along the way, and the flush
 * phase flushes the link. A Lan session exists only after a JoinedRoom message, which a host takes
 * from its own link at once and a client waits for while Connecting.
 */
#include "engine/net/lan/local_network.h"

#include "engine/base/guard.h"
#include "engine/net/addresses.h"
#include "engine/net/lan/host_link.h"
#include "engine/net/session/remote_link.h"
#include "engine/net/session/session.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

template <class... Parameters>
void Raise(void (LanListener::*event)(Parameters...), Parameters... arguments) {
  for (const Ref<LanListener>& listener : FindObjectsOfType<LanListener>()) {
    // An earlier listener may have destroyed this one during the same event.
    if (!listener) continue;
    Guard(listener.As<Object>().Get(), "local network event", [&] { (listener.Get()->*event)(arguments...); });
  }
}

// This process's part in a local-network game, as its host or as a client.
class LanPeer {
 public:
  static LanPeer& Get() {
    // Created on first use and never deleted, so it stays valid through static destruction, and
    // the quit handler is added exactly once.
    static LanPeer& peer = *[] {
      FrameLoop::Quitting().Add(&Network::Disconnect);
      return new LanPeer;
    }();
    return peer;
  }

  // The host is in its game at once.
  void Host(std::shared_ptr<HostLink> host) {
    Open(std::move(host), NetworkPeerType::Server);
    // The link must already hold a JoinedRoom as its first message, and must be stored by Open
    // before the session is given it.
    BeginSession(std::get<protocol::JoinedRoom>(link->Next().value()));
    pendingEvent = [] { Raise(&LanListener::OnServerInitialized); };
  }

  void Open(std::shared_ptr<Link> newLink, NetworkPeerType newType) {
    link = std::move(newLink);
    type = newType;
    queueRunning = true;
    // An event still waiting from the previous game is dropped, so Host sets its own only after
    // this call.
    pendingEvent = nullptr;
  }

  void Disconnect() {
    if (!link) return;
    // Giving up an attempt that never got in raises no event. The type is read here because Close
    // resets it.
    if (type != NetworkPeerType::Connecting) {
      pendingEvent = [] { Raise(&LanListener::OnDisconnectedFromServer, NetworkDisconnection::Disconnected); };
    }
    Close();
  }

  void Dispatch() {
    // Cleared before it is called, so an event that a handler sets by calling Disconnect or
    // hosting anew survives until the next frame.
    if (pendingEvent) std::exchange(pendingEvent, nullptr)();
    // This copy keeps the link alive while handlers close or replace it; the loop then stops, as
    // link no longer equals source.
    const std::shared_ptr<Link> source = link;
    if (!source) return;
    source->Receive();
    while (link == source && queueRunning) {
      const protocol::Message* waiting = source->Peek();
      // Only peeked at, so a message that the session will not take yet stays first in line for
      // the next frame. While connecting there is no Lan session to ask.
      if (waiting && type != NetworkPeerType::Connecting && !Session::Get().TakesInThisFrame(*waiting)) break;
      auto message = source->Next();
      if (!message) {
        // The ending counts only once the queue is empty, so messages that came before the break
        // are still handled.
        if (source->ending()) OnBroken(*source->ending());
        break;
      }
      if (type == NetworkPeerType::Connecting) {
        HandleWhileConnecting(*message);
      } else {
        HandleInGame(*message);
      }
    }
  }

  void Flush() {
    if (link) link->Flush();
  }

  std::shared_ptr<Link> link;
  NetworkPeerType type = NetworkPeerType::Disconnected;
  bool queueRunning = true;

 private:
  void BeginSession(const protocol::JoinedRoom& joined) {
    Session::Get().Begin(Session::Kind::Lan, link, joined, &Network::Disconnect);
  }

  void HandleWhileConnecting(const protocol::Message& message) {
    if (const auto* joined = std::get_if<protocol::JoinedRoom>(&message)) {
      BeginSession(*joined);
      // The session and type are set before the event, so a handler already finds itself a client
      // in a game.
      type = NetworkPeerType::Client;
      Raise(&LanListener::OnConnectedToServer);
    } else if (const auto* refused = std::get_if<protocol::Refused>(&message)) {
      const bool full = refused->reason == protocol::Refusal::RoomFull;
      // Closed before the event, so a handler may call Connect again without its new link being
      // closed here.
      Close();
      Raise(&LanListener::OnFailedToConnect,
            full ? NetworkConnectionError::TooManyConnectedPlayers : NetworkConnectionError::ConnectionFailed);
    }
  }

  void HandleInGame(protocol::Message& message) {
    Session::Get().Handle(message);
    if (type != NetworkPeerType::Server) return;
    if (const auto* joined = std::get_if<protocol::PlayerJoined>(&message)) {
      Raise(&LanListener::OnPlayerConnected, NetworkPlayer{joined->player.id});
    } else if (const auto* left = std::get_if<protocol::PlayerLeft>(&message)) {
      Raise(&LanListener::OnPlayerDisconnected, NetworkPlayer{left->player});
    }
  }

  void OnBroken(Link::Ending ending) {
    const bool wasConnecting = type == NetworkPeerType::Connecting;
    Close();
    if (wasConnecting) return Raise(&LanListener::OnFailedToConnect, NetworkConnectionError::ConnectionFailed);
    Raise(&LanListener::OnDisconnectedFromServer,
          ending == Link::Ending::TimedOut ? NetworkDisconnection::LostConnection : NetworkDisconnection::Disconnected);
  }

  void Close() {
    // An attempt that was refused or broken off has no Lan session, and a session of another kind
    // must be left running.
    if (Session::Get().kind() == Session::Kind::Lan) Session::Get().End();
    // Needs an open link. The member is emptied first, so a Disconnect reached from within Close
    // finds nothing to do.
    std::exchange(link, nullptr)->Close();
    type = NetworkPeerType::Disconnected;
  }

  // Events never come from inside a request, so this one waits for the next frame.
  void (*pendingEvent)() = nullptr;
};

const FrameHook kDispatch(FramePhase::Network, [] { LanPeer::Get().Dispatch(); });
const FrameHook kFlush(FramePhase::Flush, [] { LanPeer::Get().Flush(); });

bool IsInGame() {
  return Session::Get().kind() == Session::Kind::Lan;
}

}  // namespace

NetworkConnectionError Network::InitializeServer(int connections, int port) {
  Disconnect();
  try {
    // The host takes a place too: 3 connections make a game of 4 players. The old link was closed
    // above, before this one opens its port, so a failure here still leaves the previous game
    // ended.
    LanPeer::Get().Host(std::make_shared<HostLink>(connections + 1, port));
    return NetworkConnectionError::NoError;
  } catch (const IoError& error) {
    Log::Warning("Cannot host a game: {}", error.what());
    return NetworkConnectionError::CreateSocketOrThreadFailure;
  }
}

NetworkConnectionError Network::Connect(const std::string& address, int port) {
  Disconnect();
  LanPeer::Get().Open(std::make_shared<RemoteLink>(address, port, ""), NetworkPeerType::Connecting);
  return NetworkConnectionError::NoError;
}

void Network::Disconnect() {
  LanPeer::Get().Disconnect();
}

void Network::CloseConnection(NetworkPlayer target) {
  if (isServer()) {
    // The cast holds because only Host sets the type to Server, and it always opens a HostLink.
    static_cast<HostLink&>(*LanPeer::Get().link).Dismiss(target.ID);
  } else if (target.isMasterClient()) {
    Disconnect();
  }
}

NetworkPeerType Network::peerType() {
  return LanPeer::Get().type;
}

std::vector<NetworkPlayer> Network::connections() {
  if (isServer()) return Multiplayer::otherPlayers();
  if (isClient()) return {Multiplayer::master()};
  return {};
}

std::string Network::ipAddress() {
  return OwnAddress();
}

bool Network::HavePublicAddress() {
  return IsPublicAddress(OwnAddress());
}

double Network::time() {
  // Also 0 in a room, whose session is of another kind, and while still connecting.
  return IsInGame() ? Multiplayer::time() : 0;
}

bool Network::isMessageQueueRunning() {
  return LanPeer::Get().queueRunning;
}

void Network::set_isMessageQueueRunning(bool value) {
  LanPeer& peer = LanPeer::Get();
  // The new value is stored in every case; only a client whose value changed goes on to tell the
  // host. Switching the queue off sends Hold{true}, and on again Hold{false}.
  if (std::exchange(peer.queueRunning, value) == value || !isClient()) return;
  peer.link->Send(protocol::Hold{!value});
  // Flushed now rather than in the flush phase, so a long remainder of the frame does not delay
  // it.
  peer.Flush();
}

Ref<GameObject> Network::Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation) {
  return IsInGame() ? Multiplayer::Instantiate(prefab, position, rotation) : nullptr;
}

void Network::RemoveRPCs(NetworkPlayer sender) {
  Session::Get().Send(protocol::ForgetCalls{.player = sender.ID});
}

}  // namespace quenzo
