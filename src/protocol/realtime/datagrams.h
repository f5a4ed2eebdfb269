#pragma once

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace quenzo::protocol {

// The datagrams of one ENet host's socket, many to a system call. ENet hands each datagram that it sends to
// enet_socket_send and asks enet_socket_receive for each one that it reads, a system call each, and a kernel's send
// on loopback costs more for the call than for the datagram when thousands of peers are each sent one. This file
// defines those two functions for the whole program: while a `Scope` of a socket's `Datagrams` is open on a thread,
// ENet's sends on that socket are queued until the scope closes and then go out a batch to a call, and its receives
// are served from batches read a call at once. Any other socket, or any call outside a scope, goes to ENet's own.
class Datagrams {
 public:
  // `queueSends` for an end with many peers; a connecting end sends its one peer one datagram a flush. At most
  // `receiveBatch` datagrams are read in one call.
  Datagrams(int socket, bool queueSends, int receiveBatch);
  ~Datagrams();
  Datagrams(const Datagrams&) = delete;
  Datagrams& operator=(const Datagrams&) = delete;

  // ENet's calls on the socket go through these datagrams while it is open; it sends what it queued as it closes.
  // Within one scope, a read that finds the socket emptied is not tried again: what arrives meanwhile waits for the
  // next scope, and a wait on the socket does not sleep while it is there.
  class Scope {
   public:
    explicit Scope(Datagrams& datagrams);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Datagrams& own;
    Datagrams* previous;
  };

  // Whether datagrams that have been read from the socket are still waiting for ENet.
  bool holdsReceived() const { return next < filled; }

  // Asks the kernel for each datagram's time of arrival from now on: `lastArrival` is that of the last one that ENet
  // has been given, on the steady clock, in seconds.
  void StampArrivals();
  std::optional<double> lastArrival() const { return arrival; }

  // How many datagrams went each way, and in how many system calls.
  struct Counts {
    std::uint64_t sent = 0;
    std::uint64_t sentBytes = 0;
    std::uint64_t sendCalls = 0;
    std::uint64_t received = 0;
    std::uint64_t receiveCalls = 0;
  };
  const Counts& counts() const { return tally; }

  // For the definitions of ENet's two functions.
  static Datagrams* Active(int socket);
  int Queue(const ENetAddress& address, const ENetBuffer* buffers, std::size_t count);
  int Receive(ENetAddress& address, ENetBuffer* buffers, std::size_t count);

 private:
  struct Queued {
    sockaddr_in to;
    std::size_t at;
    std::size_t length;
  };

  void SendQueued();
  bool ReadBatch();

  int socket;
  bool queueSends;
  // What is queued to send: the datagrams one after the other in `outgoing`.
  std::vector<std::uint8_t> outgoing;
  std::vector<Queued> queued;
  std::vector<mmsghdr> sendHeaders;
  std::vector<iovec> sendParts;
  // The last batch read, `filled` of its slots, of which those from `next` on are still waiting for ENet.
  int receiveBatch;
  std::vector<std::uint8_t> slots;
  std::vector<mmsghdr> receiveHeaders;
  std::vector<iovec> receiveParts;
  std::vector<sockaddr_in> senders;
  std::vector<std::uint8_t> controls;
  int filled = 0;
  int next = 0;
  bool drained = false;
  bool stamping = false;
  double stampOffset = 0;
  std::optional<double> arrival;
  Counts tally;
};

}  // namespace quenzo::protocol
