#pragma once

#include <memory>
#include <optional>
#include <span>

#include "protocol/realtime/link_conditions.h"
#include "protocol/realtime/messages.h"

namespace quenzo::protocol {

using PeerId = int;

enum class CloseReason { ClosedByPeer, TimedOut, Misbehaved };

struct TransportEvent {
  enum class Kind { Connected, Received, Closed };

  Kind kind = Kind::Received;
  PeerId peer = 0;
  Message message;                                 // when Received
  std::size_t bytes = 0;                           // the message's on the wire, when Received
  CloseReason reason = CloseReason::ClosedByPeer;  // when Closed
};

// Ordered messages over UDP, between a listening end and its clients. All are reliable but unreliable `States`.
//
// Time-outs follow `Clock` and count only while this end is being polled, so neither a slow peer on a simulated clock
// nor a jump of the clock breaks a connection. Heartbeats go out at least once a second of real time as well, so that
// a peer on the real clock hears this end however slowly its simulated clock runs. A peer that sends a malformed or
// oversized packet, or floods a listening end, is closed. One thread at a time may use a transport.
class Transport {
 public:
  static constexpr double kSilenceSeconds = 10;
  static constexpr double kHoldingSilenceSeconds = 75;
  static constexpr double kConnectSeconds = 5;
  // The one peer of a connecting end.
  static constexpr PeerId kServer = 1;

  // A listening end also holds each address to a few peers, counting those still connecting, and forgets a connect
  // that is not finished within two seconds, so that one address cannot take every place.
  static constexpr int kPeersPerAddress = 32;
  // The most peers that one listening end, and so one port, can hold.
  static constexpr int kMostPeers = 4095;
  // A listening end that keeps places for unfinished peers holds this many, apart from the `maxPeers` of those its
  // owner has let in (`Finish`): a connect under way, or a peer connected and not yet let in. When they are all taken,
  // a connect from an address that holds fewer of them than the most crowded address takes the place of that
  // address's oldest; any other is turned away. So a flood of connects, from however many addresses, takes no place
  // of a peer let in, and leaves a newcomer from a fresh address his way in.
  static constexpr int kUnfinishedPlaces = 128;
  // An unfinished peer that has said nothing within this long is let go.
  static constexpr double kFinishSeconds = 5;
  // How long a listening end counts as turning newcomers away after it last did.
  static constexpr double kTurningAwaySeconds = 5;

  // Port 0 takes any free one. Both throw IoError when the socket cannot be had or the host is unknown. With
  // `unfinishedPlaces` 0 a peer is let in as soon as it has connected; otherwise it holds one of those places until
  // its owner lets it in.
  static std::unique_ptr<Transport> Listen(const std::string& address, uint16_t port, int maxPeers,
                                           int peersPerAddress = kPeersPerAddress, int unfinishedPlaces = 0);
  static std::unique_ptr<Transport> Connect(const std::string& host, uint16_t port, const std::string& fromAddress);

  // Says goodbye to every peer.
  ~Transport();

  uint16_t port() const;
  void set_conditions(const LinkConditions& conditions);

  // A message encoded once, for as many peers as it goes to.
  struct Encoded {
    std::shared_ptr<const Bytes> bytes;
    bool reliable = true;
  };
  // Throws ArgumentError if the message is too large.
  static Encoded Prepare(const Message& message);

  // Queues the message until the next Flush, which sends what each peer has waiting in as few packets as it can.
  // Unknown peers are ignored; throws ArgumentError if it is too large.
  void Send(PeerId peer, const Message& message);
  void Send(PeerId peer, const Encoded& message);
  // Queues bytes that need not be a message, as a hostile peer might.
  void SendRaw(PeerId peer, const Bytes& packet);
  void Flush();

  // Everything that has happened since the last call. A `Hold` message is acted on here and not passed on.
  std::vector<TransportEvent> Poll();
  // Sleeps until a packet arrives, at most that long.
  void Wait(double seconds);
  // The same for many: answers the positions of those that a packet has come to, which need polling. One that is not
  // polled anyway still needs it now and then, for its own resends and heartbeats.
  static std::vector<size_t> WaitAny(std::span<Transport* const> transports, double seconds);

  // The same wait over a set of transports waited on again and again, at the cost of what arrives rather than of
  // every socket in the set.
  class Group {
   public:
    // Throws IoError when the kernel gives no set to wait on. The transports must outlive it.
    explicit Group(std::span<Transport* const> transports);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    std::vector<size_t> Wait(double seconds);

   private:
    std::vector<Transport*> members;
    int set = -1;
  };

  // Has the kernel stamp each datagram with its time of arrival from now on. `lastArrival` is that of the last
  // datagram polled, on the steady clock in seconds: what tells the time that a datagram waited for its reader from
  // the time it took to come.
  void StampArrivals();
  std::optional<double> lastArrival() const;

  // The datagrams that went each way, and the system calls that they took.
  struct SocketCalls {
    std::uint64_t sent = 0;
    std::uint64_t sentBytes = 0;
    std::uint64_t sendCalls = 0;
    std::uint64_t received = 0;
    std::uint64_t receiveCalls = 0;
  };
  SocketCalls socketCalls() const;

  // Delivers what is queued and then ends the connection. No Closed event follows on this end.
  void Close(PeerId peer);

  // On a listening end that keeps places for unfinished peers, lets the peer in: it leaves its unfinished place for
  // one of the `maxPeers`. False when those are all taken, or the peer is unknown; true if it was in already.
  bool Finish(PeerId peer);
  // Whether it has turned a connect away for want of an unfinished place within the last `kTurningAwaySeconds`.
  bool turningAway() const;

 private:
  class Endpoint;
  explicit Transport(std::unique_ptr<Endpoint> endpoint);

  std::unique_ptr<Endpoint> endpoint;
};

}  // namespace quenzo::protocol
