#include "protocol/realtime/transport.h"

#include <enet/enet.h>
#include <enet/protocol.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "protocol/realtime/codec.h"
#include "protocol/realtime/datagrams.h"
#include "protocol/realtime/delay_line.h"

namespace quenzo::protocol {
namespace {

// The last byte of every packet. The goodbye is our own because ENet's discards what has not been read yet. A probe
// asks for a heartbeat at once. A batch is several messages, each after its length in bytes, seven bits to a byte.
enum class Frame : uint8_t { Message, Heartbeat, Goodbye, Probe, Batch };

// What goes to one peer in one flush is batched into packets of about this size, which need no fragments; a larger
// message goes on its own.
constexpr size_t kBatchBytes = 1200;
constexpr int kMostLengthBytes = 5;

constexpr double kHeartbeatSeconds = 1;
// A peer on the real clock measures silence in real time, however slowly a simulated clock runs here.
constexpr std::chrono::milliseconds kRealHeartbeat{1000};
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
// A listening end with thousands of peers may be off its core for a few milliseconds while their datagrams come in:
// the kernel keeps no more than its own limit for any socket, whatever is asked.
constexpr int kListeningSocketBufferBytes = 8 << 20;
// The most datagrams read in one system call: a listening end has many waiting, a connecting end few.
constexpr int kListeningReceiveBatch = 64;
constexpr int kConnectingReceiveBatch = 4;
constexpr int kMaxEventsPerPoll = 20'000;
constexpr double kHousekeepingSeconds = 0.01;

// A client may send this many bytes a second, and save up a few seconds' worth. Each message also pays a flat price,
// whether it comes alone or in a batch.
constexpr double kAllowancePerSecond = 1'000'000;
constexpr double kMaxAllowance = 4 * kAllowancePerSecond;
constexpr double kPacketPrice = 500;
// What a listening end that keeps places for unfinished peers holds beyond them and its finished peers' places.
constexpr int kSparePlaces = 16;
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

void AppendLength(Bytes& bytes, size_t length) {
  do {
    const auto low = static_cast<uint8_t>(length & 0x7f);
    length >>= 7;
    bytes.push_back(length ? (low | 0x80) : low);
  } while (length);
}

// The messages of a batch, or nothing if it is malformed.
std::optional<std::vector<std::span<const uint8_t>>> SplitBatch(std::span<const uint8_t> batch) {
  std::vector<std::span<const uint8_t>> parts;
  size_t at = 0;
  while (at < batch.size()) {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (at == batch.size() || shift == 7 * kMostLengthBytes) return std::nullopt;
      const uint8_t byte = batch[at++];
      length |= static_cast<size_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) break;
    }
    if (length == 0 || length > batch.size() - at) return std::nullopt;
    parts.push_back(batch.subspan(at, length));
    at += length;
  }
  return parts;
}

}  // namespace

class Transport::Endpoint {
 public:
  Endpoint(const std::string& address, uint16_t port, int maxPeers, int peersPerAddress, int unfinishedPlaces)
      : finishedPlaces(maxPeers), unfinishedPlaces(std::max(0, unfinishedPlaces)) {
    const ENetAddress local = Resolve(address, port);
    errno = 0;
    // An unfinished peer keeps its place while it closes, and ENet may hold one a moment after a peer has gone.
    const int places =
        this->unfinishedPlaces == 0 ? maxPeers : std::min(kMostPeers, maxPeers + unfinishedPlaces + kSparePlaces);
    host = enet_host_create(&local, static_cast<size_t>(places), 1, 0, 0);
    if (!host) {
      const int reason = errno;
      throw IoError(fmt::format("cannot open UDP port {} on {}{}{}", port, address,
                                reason ? fmt::format(": {}", std::strerror(reason)) : "",
                                reason == EADDRINUSE ? "; is another server running?" : ""));
    }
    // Counts connects still under way as well.
    host->duplicatePeers = static_cast<size_t>(std::max(1, peersPerAddress));
    connectsBegun.resize(host->peerCount);
    host->maximumPacketSize = kMaxReassembledBytes;
    if (this->unfinishedPlaces > 0) host->intercept = &Endpoint::Intercept;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kListeningSocketBufferBytes);
    fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    datagrams = std::make_unique<Datagrams>(host->socket, true, kListeningReceiveBatch);
  }

  ~Endpoint() {
    for (const auto& [id, peer] : peers) {
      Close(id);
    }
    Flush(std::numeric_limits<double>::infinity());
    datagrams.reset();
    enet_host_destroy(host);
  }

  uint16_t port() const { return host->address.port; }

  void Dial(const ENetAddress& address) {
    listening = false;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    datagrams = std::make_unique<Datagrams>(host->socket, false, kConnectingReceiveBatch);
    ENetPeer* link = enet_host_connect(host, &address, 1, 0);
    if (!link) throw IoError("cannot start a connection");
    Adopt(link);
  }

  void Queue(PeerId id, Frame frame, std::shared_ptr<const Bytes> bytes = nullptr, bool reliable = true) {
    const auto found = peers.find(id);
    if (found == peers.end() || !found->second.connected || found->second.closing) return;
    outgoing.Push({id, std::move(bytes), frame, reliable}, reliable, conditions, Clock::Seconds());
  }

  // Each peer's messages go out in the order they were queued, in batches of one reliability.
  void Flush(double now) {
    while (auto packet = outgoing.PopDue(now)) {
      const auto found = peers.find(packet->peer);
      if (found == peers.end()) continue;
      Batch& batch = found->second.batch;
      const size_t size = packet->bytes ? packet->bytes->size() : 0;
      const bool fits = batch.reliable == packet->reliable && batch.bytes + size <= kBatchBytes;
      if (!batch.parts.empty() && (packet->frame != Frame::Message || !fits)) Send(found->first, batch);
      if (packet->frame != Frame::Message) {
        Transmit(*packet);
        continue;
      }
      if (batch.parts.empty()) {
        batch.reliable = packet->reliable;
        batched.push_back(found->first);
      }
      batch.bytes += size + kMostLengthBytes;
      batch.parts.push_back(std::move(packet->bytes));
    }
    for (const PeerId id : batched) {
      const auto found = peers.find(id);
      if (found != peers.end() && !found->second.batch.parts.empty()) Send(id, found->second.batch);
    }
    batched.clear();
    const Datagrams::Scope scope(*datagrams);
    enet_host_flush(host);
  }

  std::vector<TransportEvent> Poll() {
    const double now = Clock::Seconds();
    Flush(now);
    Receive();
    // What looks at every peer is done a hundred times a second at most, so that a busy end with thousands of peers
    // does not spend its time on it between packets.
    if (Clock::IsSimulated() || now - lastPoll >= kHousekeepingSeconds || now < lastPoll) {
      Age(std::max(now - lastPoll, 0.0));
      lastPoll = now;
      DropUnfinishedConnects();
      DropUnfinishedPeers();
      DropSilentPeers();
    }

    std::vector<TransportEvent> events = std::exchange(arrived, {});
    while (auto event = incoming.PopDue(Clock::Seconds())) {
      events.push_back(std::move(*event));
    }
    return events;
  }

  int socket() const { return host->socket; }

  // Whether a datagram has been read already and is waiting to be polled, so that a wait must not sleep.
  bool holdsReceived() const { return datagrams->holdsReceived(); }

  void Wait(double seconds) {
    if (holdsReceived()) return;
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(host->socket, &condition, static_cast<enet_uint32>(seconds * 1000));
  }

  Datagrams& socketDatagrams() { return *datagrams; }

  void Close(PeerId id) {
    const auto found = peers.find(id);
    if (found == peers.end() || found->second.closing) return;
    Queue(id, Frame::Goodbye);
    found->second.closing = true;
    found->second.silence = 0;
  }

  bool Finish(PeerId id) {
    const auto found = peers.find(id);
    if (found == peers.end() || !found->second.connected || found->second.closing) return false;
    Peer& peer = found->second;
    if (peer.finished) return true;
    if (finishedCount >= finishedPlaces) return false;
    peer.finished = true;
    ++finishedCount;
    return true;
  }

  bool turningAway() const {
    return turnedAwayAt &&
           std::chrono::steady_clock::now() - *turnedAwayAt < std::chrono::duration<double>(kTurningAwaySeconds);
  }

  LinkConditions conditions;

 private:
  // What is on its way to a peer in this flush.
  struct Batch {
    std::vector<std::shared_ptr<const Bytes>> parts;
    size_t bytes = 0;
    bool reliable = true;
  };

  struct Peer {
    ENetPeer* link = nullptr;
    Batch batch;
    bool connected = false;
    // Let in by the owner, or at once where no places are kept for unfinished peers.
    bool finished = false;
    // Has passed a message on, which its owner answers by letting it in or by closing it.
    bool spoken = false;
    std::chrono::steady_clock::time_point connectedAt;
    bool holding = false;
    bool closing = false;
    double silence = 0;
    double sinceHeartbeat = 0;
    std::chrono::steady_clock::time_point heartbeatAt = std::chrono::steady_clock::now();
    double allowance = kMaxAllowance;

    bool IsOverdue() const {
      if (closing) return silence > kLingerSeconds;
      if (!connected) return silence > kConnectSeconds;
      return silence > (holding ? kHoldingSilenceSeconds : kSilenceSeconds);
    }
  };

  struct Outgoing {
    PeerId peer;
    std::shared_ptr<const Bytes> bytes;  // A message's, or null
    Frame frame;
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
    const size_t size = item.bytes ? item.bytes->size() : 0;
    ENetPacket* packet = enet_packet_create(nullptr, size + 1, item.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (size) std::copy_n(item.bytes->data(), size, packet->data);
    packet->data[size] = static_cast<uint8_t>(item.frame);
    if (enet_peer_send(found->second.link, 0, packet) != 0) enet_packet_destroy(packet);
  }

  // A batch of one is a plain message.
  void Send(PeerId id, Batch& batch) {
    if (batch.parts.size() == 1) {
      Transmit({id, std::move(batch.parts.front()), Frame::Message, batch.reliable});
    } else {
      auto bytes = std::make_shared<Bytes>();
      bytes->reserve(batch.bytes);
      for (const auto& part : batch.parts) {
        AppendLength(*bytes, part->size());
        bytes->insert(bytes->end(), part->begin(), part->end());
      }
      Transmit({id, std::move(bytes), Frame::Batch, batch.reliable});
    }
    batch.parts.clear();
    batch.bytes = 0;
  }

  // Passes by the simulated delay, which cannot run out while the simulated clock stands still.
  void Signal(PeerId id, Frame frame) { Transmit({id, nullptr, frame, true}); }

  // A heartbeat goes out after a second of the clock or of real time, whichever passes first.
  void Age(double seconds) {
    const auto now = std::chrono::steady_clock::now();
    for (auto& [id, peer] : peers) {
      peer.silence += std::min(seconds, kLongestStepSeconds);
      peer.sinceHeartbeat += seconds;
      peer.allowance = std::min(kMaxAllowance, peer.allowance + seconds * kAllowancePerSecond);
      if (peer.sinceHeartbeat < kHeartbeatSeconds && now - peer.heartbeatAt < kRealHeartbeat) continue;
      peer.sinceHeartbeat = 0;
      peer.heartbeatAt = now;
      Queue(id, Frame::Heartbeat);
    }
  }

  void Receive() {
    ENetEvent event;
    const Datagrams::Scope scope(*datagrams);
    servicing = this;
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
    servicing = nullptr;
  }

  // ENet's look at each datagram before it acts on it: a connect may be dropped here, before it takes a place.
  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    return servicing && servicing->host == host && !servicing->AdmitsConnect() ? 1 : 0;
  }

  // When an unfinished place is had: one under way, or connected and not let in, closing or not.
  std::optional<std::chrono::steady_clock::time_point> UnfinishedSince(std::size_t index) const {
    const ENetPeer& link = host->peers[index];
    if (link.state >= ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && link.state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED) {
      return connectsBegun[index] ? connectsBegun[index]->time : std::chrono::steady_clock::now();
    }
    if (link.state != ENET_PEER_STATE_CONNECTED || !link.data) return std::nullopt;
    const auto found = peers.find(IdOf(&link));
    if (found == peers.end() || found->second.finished) return std::nullopt;
    return found->second.connectedAt;
  }

  // Whether the datagram that ENet has just received may go on: anything but a new connect does, and a new connect
  // does while there is an unfinished place for it, or one that it may take from a more crowded address.
  bool AdmitsConnect() {
    const std::size_t length = host->receivedDataLength;
    if (length < sizeof(enet_uint16)) return true;
    enet_uint16 header = 0;
    std::memcpy(&header, host->receivedData, sizeof header);
    header = ENET_NET_TO_HOST_16(header);
    const auto peerId =
        static_cast<enet_uint16>(header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || (header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED)) return true;
    const std::size_t headerBytes = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;
    ENetProtocolConnect connect{};
    if (length < headerBytes + sizeof connect) return true;
    std::memcpy(&connect, host->receivedData + headerBytes, sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return true;

    const ENetAddress& from = host->receivedAddress;
    std::map<enet_uint32, int> unfinishedOf;
    int unfinished = 0;
    for (std::size_t index = 0; index < host->peerCount; ++index) {
      const ENetPeer& link = host->peers[index];
      if (!UnfinishedSince(index)) continue;
      // A connect sent again, which ENet knows and ignores.
      if (link.address.host == from.host && link.address.port == from.port && link.connectID == connect.connectID) {
        return true;
      }
      ++unfinished;
      ++unfinishedOf[link.address.host];
    }
    if (unfinished < unfinishedPlaces) return true;
    const auto crowded = std::ranges::max_element(unfinishedOf, {}, &std::pair<const enet_uint32, int>::second);
    const auto own = unfinishedOf.find(from.host);
    if (crowded == unfinishedOf.end() || crowded->second <= (own == unfinishedOf.end() ? 0 : own->second)) {
      turnedAwayAt = std::chrono::steady_clock::now();
      return false;
    }
    std::optional<std::size_t> oldest;
    std::chrono::steady_clock::time_point oldestSince{};
    for (std::size_t index = 0; index < host->peerCount; ++index) {
      if (host->peers[index].address.host != crowded->first) continue;
      const auto since = UnfinishedSince(index);
      if (since && (!oldest || *since < oldestSince)) {
        oldest = index;
        oldestSince = *since;
      }
    }
    if (oldest) LetGo(*oldest);
    return true;
  }

  // Frees an unfinished place for another.
  void LetGo(std::size_t index) {
    ENetPeer& link = host->peers[index];
    connectsBegun[index].reset();
    if (link.state == ENET_PEER_STATE_CONNECTED && link.data) return Remove(IdOf(&link), CloseReason::TimedOut);
    enet_peer_reset(&link);
  }

  // Connected peers that have neither been let in nor said anything within their time.
  void DropUnfinishedPeers() {
    if (unfinishedPlaces == 0) return;
    const auto giveUp =
        std::chrono::steady_clock::now() -
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFinishSeconds));
    std::vector<PeerId> late;
    for (const auto& [id, peer] : peers) {
      if (peer.connected && !peer.finished && !peer.spoken && !peer.closing && peer.connectedAt < giveUp) {
        late.push_back(id);
      }
    }
    for (const PeerId id : late) {
      Close(id);
      Raise({.kind = TransportEvent::Kind::Closed, .peer = id, .reason = CloseReason::TimedOut});
    }
  }

  void OnConnect(ENetPeer* link) {
    if (listening) Adopt(link);
    const auto found = peers.find(IdOf(link));
    if (found == peers.end()) return enet_peer_reset(link);
    // Uneven frame times must not be taken for congestion, to which ENet would react by dropping states.
    link->packetThrottleDeceleration = 0;
    found->second.connected = true;
    found->second.connectedAt = std::chrono::steady_clock::now();
    found->second.silence = 0;
    if (!listening || unfinishedPlaces == 0) {
      found->second.finished = true;
      ++finishedCount;
    }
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
    const std::span<const uint8_t> content = packet.first(packet.size() - 1);
    if (frame == Frame::Message) {
      OnMessage(id, peer, content);
      return;
    }
    const auto parts = frame == Frame::Batch ? SplitBatch(content) : std::nullopt;
    if (!parts || parts->size() < 2) return Expel(id);
    if (listening) peer.allowance -= kPacketPrice * static_cast<double>(parts->size() - 1);
    if (peer.allowance < 0) return Expel(id);
    for (const std::span<const uint8_t> part : *parts) {
      // A bad part closes the peer, and what follows it is not read.
      if (!OnMessage(id, peer, part)) return;
    }
  }

  // False when the message was malformed, and the peer has been expelled.
  bool OnMessage(PeerId id, Peer& peer, std::span<const uint8_t> bytes) {
    auto message = Decode(bytes);
    if (!message) {
      Expel(id);
      return false;
    }
    if (const auto* hold = std::get_if<Hold>(&*message)) {
      peer.holding = hold->holding;
    } else {
      peer.spoken = true;
      Raise({.peer = id, .message = std::move(*message), .bytes = bytes.size()});
    }
    return true;
  }

  void GiveLastChance() {
    const auto isInDanger = [](const auto& entry) { return !entry.second.closing && entry.second.IsOverdue(); };
    for (const auto& entry : peers) {
      if (isInDanger(entry)) Signal(entry.first, Frame::Probe);
    }
    const auto deadline = std::chrono::steady_clock::now() + kLastChance;
    while (std::ranges::any_of(peers, isInDanger) && std::chrono::steady_clock::now() < deadline) {
      {
        const Datagrams::Scope scope(*datagrams);
        enet_host_flush(host);
      }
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
    if (removed.mapped().finished) --finishedCount;
    removed.mapped().link->data = nullptr;
    enet_peer_reset(removed.mapped().link);
    if (!removed.mapped().closing) Raise({.kind = TransportEvent::Kind::Closed, .peer = id, .reason = reason});
  }

  // On a link that neither delays nor loses, an event goes straight to the next poll's list, behind the others.
  void Raise(TransportEvent event) {
    if (incoming.empty() && conditions.delaySeconds <= 0 && conditions.lossRate <= 0) {
      arrived.push_back(std::move(event));
      return;
    }
    const bool reliable = IsReliable(event.message);
    incoming.Push(std::move(event), reliable, conditions, Clock::Seconds());
  }

  struct ConnectBegun {
    enet_uint32 id;
    std::chrono::steady_clock::time_point time;
  };

  // The endpoint whose host ENet is servicing on this thread, for `Intercept`.
  static inline thread_local Endpoint* servicing = nullptr;

  ENetHost* host = nullptr;
  std::unique_ptr<Datagrams> datagrams;
  bool listening = true;
  int finishedPlaces = 0;
  int finishedCount = 0;
  int unfinishedPlaces = 0;
  std::optional<std::chrono::steady_clock::time_point> turnedAwayAt;
  // By the index of ENet's peer, while a stranger's connect is under way.
  std::vector<std::optional<ConnectBegun>> connectsBegun;
  std::map<PeerId, Peer> peers;
  // The peers with a batch under way, in this flush.
  std::vector<PeerId> batched;
  PeerId nextId = kServer;
  double lastPoll = Clock::Seconds();
  DelayLine<Outgoing> outgoing;
  DelayLine<TransportEvent> incoming;
  // What has come in since the last poll without passing through `incoming`, which is empty meanwhile.
  std::vector<TransportEvent> arrived;
};

std::unique_ptr<Transport> Transport::Listen(const std::string& address, uint16_t port, int maxPeers,
                                             int peersPerAddress, int unfinishedPlaces) {
  return std::unique_ptr<Transport>(
      new Transport(std::make_unique<Endpoint>(address, port, maxPeers, peersPerAddress, unfinishedPlaces)));
}

std::unique_ptr<Transport> Transport::Connect(const std::string& host, uint16_t port, const std::string& fromAddress) {
  auto endpoint = std::make_unique<Endpoint>(fromAddress, 0, 1, 1, 0);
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

Transport::Encoded Transport::Prepare(const Message& message) {
  return {std::make_shared<const Bytes>(EncodeWithinLimit(message)), IsReliable(message)};
}

void Transport::Send(PeerId peer, const Message& message) {
  Send(peer, Prepare(message));
}

void Transport::Send(PeerId peer, const Encoded& message) {
  endpoint->Queue(peer, Frame::Message, message.bytes, message.reliable);
}

void Transport::SendRaw(PeerId peer, const Bytes& packet) {
  endpoint->Queue(peer, Frame::Message, std::make_shared<const Bytes>(packet));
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

std::vector<size_t> Transport::WaitAny(std::span<Transport* const> transports, double seconds) {
  std::vector<size_t> held;
  for (size_t each = 0; each < transports.size(); ++each) {
    if (transports[each]->endpoint->holdsReceived()) held.push_back(each);
  }
  if (!held.empty()) return held;
  std::vector<pollfd> sockets;
  sockets.reserve(transports.size());
  for (const Transport* transport : transports) {
    sockets.push_back({.fd = transport->endpoint->socket(), .events = POLLIN, .revents = 0});
  }
  std::vector<size_t> ready;
  const auto nanoseconds = static_cast<long long>(std::max(seconds, 0.0) * 1e9);
  const timespec wait{.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000),
                      .tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000)};
  if (ppoll(sockets.data(), sockets.size(), &wait, nullptr) <= 0) return ready;
  for (size_t each = 0; each < sockets.size(); ++each) {
    if (sockets[each].revents != 0) ready.push_back(each);
  }
  return ready;
}

Transport::Group::Group(std::span<Transport* const> transports)
    : members(transports.begin(), transports.end()), set(epoll_create1(EPOLL_CLOEXEC)) {
  if (set < 0) throw IoError(fmt::format("cannot wait on sockets: {}", std::strerror(errno)));
  for (size_t each = 0; each < members.size(); ++each) {
    epoll_event wanted{.events = EPOLLIN, .data = {.u64 = each}};
    if (epoll_ctl(set, EPOLL_CTL_ADD, members[each]->endpoint->socket(), &wanted) != 0) {
      const int reason = errno;
      close(set);
      throw IoError(fmt::format("cannot wait on a socket: {}", std::strerror(reason)));
    }
  }
}

Transport::Group::~Group() {
  close(set);
}

std::vector<size_t> Transport::Group::Wait(double seconds) {
  std::vector<size_t> ready;
  for (size_t each = 0; each < members.size(); ++each) {
    if (members[each]->endpoint->holdsReceived()) ready.push_back(each);
  }
  if (!ready.empty()) return ready;
  constexpr int kMostAtOnce = 256;
  epoll_event events[kMostAtOnce];
  const auto nanoseconds = static_cast<long long>(std::max(seconds, 0.0) * 1e9);
  const timespec wait{.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000),
                      .tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000)};
  const int count = epoll_pwait2(set, events, kMostAtOnce, &wait, nullptr);
  for (int i = 0; i < count; ++i) {
    ready.push_back(static_cast<size_t>(events[i].data.u64));
  }
  return ready;
}

void Transport::StampArrivals() {
  endpoint->socketDatagrams().StampArrivals();
}

std::optional<double> Transport::lastArrival() const {
  return endpoint->socketDatagrams().lastArrival();
}

Transport::SocketCalls Transport::socketCalls() const {
  const Datagrams::Counts& counts = endpoint->socketDatagrams().counts();
  return {counts.sent, counts.sentBytes, counts.sendCalls, counts.received, counts.receiveCalls};
}

void Transport::Close(PeerId peer) {
  endpoint->Close(peer);
}

bool Transport::Finish(PeerId peer) {
  return endpoint->Finish(peer);
}

bool Transport::turningAway() const {
  return endpoint->turningAway();
}

}  // namespace quenzo::protocol
