#include "protocol/realtime/transport.h"

#include <enet/enet.h>
#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "protocol/realtime/codec.h"
#include "protocol/realtime/delay_line.h"

namespace quenzo::protocol {
namespace {

// The last byte of every packet. The goodbye is our own because ENet's discards what has not been read yet. A probe
// asks for a heartbeat at once.
enum class Frame : uint8_t { Message, Heartbeat, Goodbye, Probe };

constexpr double kHeartbeatSeconds = 1;
constexpr double kLingerSeconds = 2;
// The most that one poll adds to a peer's silence.
constexpr double kLongestStepSeconds = 0.5;
// Real time given to a peer on another thread to catch up with a simulated clock, before it is given up.
constexpr std::chrono::milliseconds kLastChance{500};
constexpr double kLastChancePollSeconds = 0.01;
// ENet's own time-out only catches a peer that talks but never acknowledges.
constexpr enet_uint32 kUnacknowledgedMilliseconds = 120'000;
constexpr enet_uint32 kSimulatedUnacknowledgedMilliseconds = 3'600'000;
constexpr size_t kMaxReassembledBytes = 4 * kMaxPacketBytes;
constexpr int kSocketBufferBytes = 1 << 20;
constexpr int kMaxEventsPerPoll = 20'000;

// A client may send this many bytes a second, and save up a few seconds' worth. Each packet also pays a flat price.
constexpr double kAllowancePerSecond = 1'000'000;
constexpr double kMaxAllowance = 4 * kAllowancePerSecond;
constexpr double kPacketPrice = 500;
// ENet would keep a connect that is never finished for as long as it resends its answer, some thirty seconds.
constexpr std::chrono::milliseconds kUnfinishedConnect{1500};

ENetAddress Resolve(const std::string& host, uint16_t port) {
  ENetAddress address{.host = ENET_HOST_ANY, .port = port};
  if (enet_address_set_host(&address, host.c_str()) != 0) throw IoError(fmt::format("unknown host '{}'", host));
  return address;
}

bool IsReliable(const Message& message) {
  const auto* states = std::get_if<States>(&message);
  return !states || states->reliable;
}

}  // namespace

class Transport::Endpoint {
 public:
  Endpoint(const std::string& address, uint16_t port, int maxPeers, int peersPerAddress) {
    const ENetAddress local = Resolve(address, port);
    host = enet_host_create(&local, maxPeers, 1, 0, 0);
    if (!host) throw IoError(fmt::format("cannot open UDP port {} on {}", port, address));
    // Counts connects still under way as well.
    host->duplicatePeers = static_cast<size_t>(std::max(1, peersPerAddress));
    connectsBegun.resize(host->peerCount);
    host->maximumPacketSize = kMaxReassembledBytes;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    fcntl(host->socket, F_SETFD, FD_CLOEXEC);
  }

  ~Endpoint() {
    for (const auto& [id, peer] : peers) {
      Close(id);
    }
    Flush(std::numeric_limits<double>::infinity());
    enet_host_destroy(host);
  }

  uint16_t port() const { return host->address.port; }

  void Dial(const ENetAddress& address) {
    listening = false;
    ENetPeer* link = enet_host_connect(host, &address, 1, 0);
    if (!link) throw IoError("cannot start a connection");
    Adopt(link);
  }

  void Queue(PeerId id, Frame frame, Bytes bytes = {}, bool reliable = true) {
    const auto found = peers.find(id);
    if (found == peers.end() || !found->second.connected || found->second.closing) return;
    bytes.push_back(static_cast<uint8_t>(frame));
    outgoing.Push({id, std::move(bytes), reliable}, reliable, conditions, Clock::Seconds());
  }

  void Flush(double now) {
    while (const auto packet = outgoing.PopDue(now)) {
      Transmit(*packet);
    }
    enet_host_flush(host);
  }

  std::vector<TransportEvent> Poll() {
    const double now = Clock::Seconds();
    Age(std::max(now - lastPoll, 0.0));
    lastPoll = now;
    Flush(now);
    Receive();
    DropUnfinishedConnects();
    DropSilentPeers();

    std::vector<TransportEvent> events;
    while (auto event = incoming.PopDue(Clock::Seconds())) {
      events.push_back(std::move(*event));
    }
    return events;
  }

  void Wait(double seconds) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(host->socket, &condition, static_cast<enet_uint32>(seconds * 1000));
  }

  void Close(PeerId id) {
    const auto found = peers.find(id);
    if (found == peers.end() || found->second.closing) return;
    Queue(id, Frame::Goodbye);
    found->second.closing = true;
    found->second.silence = 0;
  }

  LinkConditions conditions;

 private:
  struct Peer {
    ENetPeer* link = nullptr;
    bool connected = false;
    bool holding = false;
    bool closing = false;
    double silence = 0;
    double sinceHeartbeat = 0;
    double allowance = kMaxAllowance;

    bool IsOverdue() const {
      if (closing) return silence > kLingerSeconds;
      if (!connected) return silence > kConnectSeconds;
      return silence > (holding ? kHoldingSilenceSeconds : kSilenceSeconds);
    }
  };

  struct Outgoing {
    PeerId peer;
    Bytes bytes;
    bool reliable;
  };

  static PeerId IdOf(const ENetPeer* link) { return static_cast<PeerId>(reinterpret_cast<intptr_t>(link->data)); }

  void Adopt(ENetPeer* link) {
    const PeerId id = nextId++;
    link->data = reinterpret_cast<void*>(static_cast<intptr_t>(id));
    const enet_uint32 limit = Clock::IsSimulated() ? kSimulatedUnacknowledgedMilliseconds : kUnacknowledgedMilliseconds;
    enet_peer_timeout(link, 0, limit, limit);
    peers[id].link = link;
  }

  void Transmit(const Outgoing& item) {
    const auto found = peers.find(item.peer);
    if (found == peers.end()) return;
    const enet_uint32 flags = item.reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(item.bytes.data(), item.bytes.size(), flags);
    if (enet_peer_send(found->second.link, 0, packet) != 0) enet_packet_destroy(packet);
  }

  // Passes by the simulated delay, which cannot run out while the simulated clock stands still.
  void Signal(PeerId id, Frame frame) { Transmit({id, {static_cast<uint8_t>(frame)}, true}); }

  void Age(double seconds) {
    for (auto& [id, peer] : peers) {
      peer.silence += std::min(seconds, kLongestStepSeconds);
      peer.sinceHeartbeat += seconds;
      peer.allowance = std::min(kMaxAllowance, peer.allowance + seconds * kAllowancePerSecond);
      if (peer.sinceHeartbeat < kHeartbeatSeconds) continue;
      peer.sinceHeartbeat = 0;
      Queue(id, Frame::Heartbeat);
    }
  }

  void Receive() {
    ENetEvent event;
    for (int i = 0; i < kMaxEventsPerPoll && enet_host_service(host, &event, 0) > 0; ++i) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        OnConnect(event.peer);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        Remove(IdOf(event.peer), CloseReason::TimedOut);
      } else {
        OnPacket(IdOf(event.peer), {event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
      }
    }
  }

  void OnConnect(ENetPeer* link) {
    if (listening) Adopt(link);
    const auto found = peers.find(IdOf(link));
    if (found == peers.end()) return enet_peer_reset(link);
    // Uneven frame times must not be taken for congestion, to which ENet would react by dropping states.
    link->packetThrottleDeceleration = 0;
    found->second.connected = true;
    found->second.silence = 0;
    Raise({.kind = TransportEvent::Kind::Connected, .peer = found->first});
  }

  void OnPacket(PeerId id, std::span<const uint8_t> packet) {
    const auto found = peers.find(id);
    if (found == peers.end() || found->second.closing) return;
    Peer& peer = found->second;
    peer.silence = 0;
    if (listening) peer.allowance -= kPacketPrice + static_cast<double>(packet.size());
    if (packet.empty() || peer.allowance < 0) return Expel(id);

    const auto frame = static_cast<Frame>(packet.back());
    if (frame == Frame::Heartbeat) return;
    if (frame == Frame::Probe) return Signal(id, Frame::Heartbeat);
    if (frame == Frame::Goodbye) return Remove(id, CloseReason::ClosedByPeer);
    auto message = Decode(packet.first(packet.size() - 1));
    if (frame != Frame::Message || !message) return Expel(id);
    if (const auto* hold = std::get_if<Hold>(&*message)) {
      peer.holding = hold->holding;
      return;
    }
    Raise({.peer = id, .message = std::move(*message)});
  }

  void GiveLastChance() {
    const auto isInDanger = [](const auto& entry) { return !entry.second.closing && entry.second.IsOverdue(); };
    for (const auto& entry : peers) {
      if (isInDanger(entry)) Signal(entry.first, Frame::Probe);
    }
    const auto deadline = std::chrono::steady_clock::now() + kLastChance;
    while (std::ranges::any_of(peers, isInDanger) && std::chrono::steady_clock::now() < deadline) {
      enet_host_flush(host);
      Wait(kLastChancePollSeconds);
      Receive();
    }
  }

  void DropSilentPeers() {
    if (Clock::IsSimulated()) GiveLastChance();
    for (auto next = peers.begin(); next != peers.end();) {
      const auto& [id, peer] = *next++;
      if (peer.IsOverdue()) Remove(id, CloseReason::TimedOut);
    }
  }

  void DropUnfinishedConnects() {
    if (!listening) return;
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < host->peerCount; ++index) {
      ENetPeer& link = host->peers[index];
      std::optional<ConnectBegun>& begun = connectsBegun[index];
      if (link.state < ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || link.state > ENET_PEER_STATE_CONNECTION_SUCCEEDED) {
        begun.reset();
      } else if (!begun || begun->id != link.connectID) {
        begun = ConnectBegun{link.connectID, now};
      } else if (now - begun->time > kUnfinishedConnect) {
        enet_peer_reset(&link);
        begun.reset();
      }
    }
  }

  void Expel(PeerId id) {
    Close(id);
    Raise({.kind = TransportEvent::Kind::Closed, .peer = id, .reason = CloseReason::Misbehaved});
  }

  void Remove(PeerId id, CloseReason reason) {
    const auto removed = peers.extract(id);
    if (!removed) return;
    removed.mapped().link->data = nullptr;
    enet_peer_reset(removed.mapped().link);
    if (!removed.mapped().closing) Raise({.kind = TransportEvent::Kind::Closed, .peer = id, .reason = reason});
  }

  void Raise(TransportEvent event) {
    const bool reliable = IsReliable(event.message);
    incoming.Push(std::move(event), reliable, conditions, Clock::Seconds());
  }

  struct ConnectBegun {
    enet_uint32 id;
    std::chrono::steady_clock::time_point time;
  };

  ENetHost* host = nullptr;
  bool listening = true;
  // By the index of ENet's peer, while a stranger's connect is under way.
  std::vector<std::optional<ConnectBegun>> connectsBegun;
  std::map<PeerId, Peer> peers;
  PeerId nextId = kServer;
  double lastPoll = Clock::Seconds();
  DelayLine<Outgoing> outgoing;
  DelayLine<TransportEvent> incoming;
};

std::unique_ptr<Transport> Transport::Listen(const std::string& address, uint16_t port, int maxPeers,
                                             int peersPerAddress) {
  return std::unique_ptr<Transport>(
      new Transport(std::make_unique<Endpoint>(address, port, maxPeers, peersPerAddress)));
}

std::unique_ptr<Transport> Transport::Connect(const std::string& host, uint16_t port, const std::string& fromAddress) {
  auto endpoint = std::make_unique<Endpoint>(fromAddress, 0, 1, 1);
  endpoint->Dial(Resolve(host, port));
  return std::unique_ptr<Transport>(new Transport(std::move(endpoint)));
}

Transport::Transport(std::unique_ptr<Endpoint> endpoint) : endpoint(std::move(endpoint)) {}

Transport::~Transport() = default;

uint16_t Transport::port() const {
  return endpoint->port();
}

void Transport::set_conditions(const LinkConditions& conditions) {
  endpoint->conditions = conditions;
}

void Transport::Send(PeerId peer, const Message& message) {
  endpoint->Queue(peer, Frame::Message, EncodeWithinLimit(message), IsReliable(message));
}

void Transport::SendRaw(PeerId peer, const Bytes& packet) {
  endpoint->Queue(peer, Frame::Message, packet);
}

void Transport::Flush() {
  endpoint->Flush(Clock::Seconds());
}

std::vector<TransportEvent> Transport::Poll() {
  return endpoint->Poll();
}

void Transport::Wait(double seconds) {
  endpoint->Wait(seconds);
}

void Transport::Close(PeerId peer) {
  endpoint->Close(peer);
}

}  // namespace quenzo::protocol
