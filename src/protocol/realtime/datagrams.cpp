/*
 * Puts itself between ENet and the kernel: the two C functions at the end look up the scope open
 * on the calling thread and, where its socket matches, hand the call to that object. Sends are
 * copied to the tail of one byte buffer and leave when the scope closes or the queue is full.
 * Receives are served from fixed slots that one recvmmsg filled, and another read follows only
 * when those are used up. The open scope is kept per thread, but the object has no lock, so one
 * thread at a time may use it.
 */
#include "protocol/realtime/datagrams.h"

#include <dlfcn.h>
#include <enet/protocol.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace quenzo::protocol {
namespace {

// A slot holds the largest datagram that ENet reads; one that is larger is left out whole.
constexpr std::size_t kSlotBytes = ENET_PROTOCOL_MAXIMUM_MTU;
// The most that one call sends; the kernel takes no more.
constexpr std::size_t kMostPerCall = 1024;
// A queue this long goes out at once, so that it never holds much.
constexpr std::size_t kMostQueued = 4096;
// Room for one timestamp with its header and padding, as the CMSG macros expect to find it.
constexpr std::size_t kControlBytes = CMSG_SPACE(sizeof(timespec));

using SendFunction = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, std::size_t);
using ReceiveFunction = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, std::size_t);

// The scope open on this thread.
thread_local Datagrams* active = nullptr;

// ENet's own, which these stand in front of.
template <class Function>
Function Original(const char* name) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how a symbol is looked up.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// RTLD_NEXT finds the definition after this program's own; a plain call by name would come back
// here and recurse. The lookup happens once, at first use.
SendFunction OriginalSend() {
  static const SendFunction original = Original<SendFunction>("enet_socket_send");
  return original;
}

ReceiveFunction OriginalReceive() {
  static const ReceiveFunction original = Original<ReceiveFunction>("enet_socket_receive");
  return original;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double RealSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// At least one slot: a batch of none would read nothing and look like an emptied socket. The
// receive buffers are not allocated until the first read.
Datagrams::Datagrams(int socket, bool queueSends, int receiveBatch)
    : socket(socket), queueSends(queueSends), receiveBatch(std::max(1, receiveBatch)) {}

Datagrams::~Datagrams() {
  if (active == this) active = nullptr;
}

// The scope refers to the datagrams, which must outlive it. Scopes nest: while an inner one for
// another socket is open, calls on the outer socket go to ENet's own functions. Slots left over
// from an earlier scope are kept and served before anything new is read.
Datagrams::Scope::Scope(Datagrams& datagrams) : own(datagrams), previous(active) {
  active = &datagrams;
  datagrams.drained = false;
}

Datagrams::Scope::~Scope() {
  active = previous;
  own.SendQueued();
}

void Datagrams::StampArrivals() {
  const int on = 1;
  if (setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0) return;
  stamping = true;
  // The kernel stamps with the real-time clock, while arrivals are given on the steady one. With
  // steady at 500 and real at 1000500 the offset is -1000000, so a stamp of 1000499.75 becomes
  // 499.75.
  stampOffset = SteadySeconds() - RealSeconds();
  controls.assign(static_cast<std::size_t>(receiveBatch) * kControlBytes, 0);
}

Datagrams* Datagrams::Active(int socket) {
  return active && active->socket == socket ? active : nullptr;
}

// Returns the bytes taken, as ENet expects of a send. A queued datagram reports its full length at
// once, so a later failure to send it is never reported to ENet.
int Datagrams::Queue(const ENetAddress& address, const ENetBuffer* buffers, std::size_t count) {
  if (!queueSends) {
    const int sent = OriginalSend()(socket, &address, buffers, count);
    ++tally.sendCalls;
    tally.sent += sent > 0 ? 1 : 0;
    tally.sentBytes += static_cast<std::uint64_t>(std::max(sent, 0));
    return sent;
  }
  // The place is an offset, not a pointer, because `outgoing` may move as it grows. The bytes are
  // copied since ENet's buffers are its own again after the return.
  Queued datagram{.to = {}, .at = outgoing.size(), .length = 0};
  datagram.to.sin_family = AF_INET;
  // ENet keeps the host in network order but the port in the machine's, so only the port is
  // converted.
  datagram.to.sin_port = ENET_HOST_TO_NET_16(address.port);
  datagram.to.sin_addr.s_addr = address.host;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* data = static_cast<const std::uint8_t*>(buffers[i].data);
    outgoing.insert(outgoing.end(), data, data + buffers[i].dataLength);
    datagram.length += buffers[i].dataLength;
  }
  queued.push_back(datagram);
  const auto length = static_cast<int>(datagram.length);
  if (queued.size() >= kMostQueued) SendQueued();
  return length;
}

void Datagrams::SendQueued() {
  if (queued.empty()) return;
  // Both arrays get their full size before any pointer into them is taken; nothing may grow them,
  // `queued` or `outgoing` until the loop below is done.
  sendHeaders.assign(queued.size(), mmsghdr{});
  sendParts.resize(queued.size());
  for (std::size_t i = 0; i < queued.size(); ++i) {
    sendParts[i] = {.iov_base = outgoing.data() + queued[i].at, .iov_len = queued[i].length};
    msghdr& header = sendHeaders[i].msg_hdr;
    header.msg_name = &queued[i].to;
    header.msg_namelen = sizeof(sockaddr_in);
    header.msg_iov = &sendParts[i];
    header.msg_iovlen = 1;
  }
  // What the kernel will not take now is lost, as a datagram may be: ENet sends what was reliable again.
  std::size_t at = 0;
  // sendmmsg may send fewer than asked, and reports an error only if the first one fails. Of 1500
  // queued, it is offered 1024; if it sends 10, the next call starts at index 10, where a datagram
  // that cannot go is now first and shows its error.
  while (at < queued.size()) {
    const auto take = static_cast<unsigned>(std::min(kMostPerCall, queued.size() - at));
    const int sent = sendmmsg(socket, sendHeaders.data() + at, take, 0);
    ++tally.sendCalls;
    if (sent > 0) {
      for (int i = 0; i < sent; ++i) {
        tally.sentBytes += queued[at + static_cast<std::size_t>(i)].length;
      }
      at += static_cast<std::size_t>(sent);
      tally.sent += static_cast<std::uint64_t>(sent);
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)) {
      break;
    } else {
      // This one datagram cannot go, to its address: the others may.
      ++at;
    }
  }
  queued.clear();
  outgoing.clear();
}

// Call it only when each slot has been handed out, as it starts the batch over. False means an
// emptied socket if `drained` is set, and otherwise an error that is still in errno.
bool Datagrams::ReadBatch() {
  filled = 0;
  next = 0;
  if (drained) return false;
  if (slots.empty()) {
    const auto slotsCount = static_cast<std::size_t>(receiveBatch);
    slots.resize(slotsCount * kSlotBytes);
    receiveHeaders.resize(slotsCount);
    receiveParts.resize(slotsCount);
    senders.resize(slotsCount);
  }
  for (int i = 0; i < receiveBatch; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    receiveParts[slot] = {.iov_base = slots.data() + slot * kSlotBytes, .iov_len = kSlotBytes};
    msghdr& header = receiveHeaders[slot].msg_hdr;
    // Set up afresh for each read, because the kernel overwrites the name length, the control
    // length and the flags.
    header = {};
    header.msg_name = &senders[slot];
    header.msg_namelen = sizeof(sockaddr_in);
    header.msg_iov = &receiveParts[slot];
    header.msg_iovlen = 1;
    if (stamping) {
      header.msg_control = controls.data() + slot * kControlBytes;
      header.msg_controllen = kControlBytes;
    }
  }
  int read = 0;
  do {
    read = recvmmsg(socket, receiveHeaders.data(), static_cast<unsigned>(receiveBatch), MSG_DONTWAIT, nullptr);
  } while (read < 0 && errno == EINTR);
  ++tally.receiveCalls;
  if (read <= 0) {
    // Any other error leaves `drained` unset, so the next receive in this scope tries the socket
    // again.
    drained = read == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    return false;
  }
  // A short batch emptied the socket, as far as this scope is concerned.
  drained = read < receiveBatch;
  // With a batch of 32, reading 5 sets `drained`, and the sixth receive gets 0 without a system
  // call; a full 32 leads to another read.
  filled = read;
  tally.received += static_cast<std::uint64_t>(read);
  return true;
}

int Datagrams::Receive(ENetAddress& address, ENetBuffer* buffers, std::size_t count) {
  while (true) {
    if (next == filled && !ReadBatch()) {
      if (drained) return 0;
      // The error of the last read, which ENet takes as the socket's.
      return -1;
    }
    // The slot is used up before the checks, so that a datagram skipped below is not looked at
    // again.
    const auto slot = static_cast<std::size_t>(next++);
    const msghdr& header = receiveHeaders[slot].msg_hdr;
    if ((header.msg_flags & MSG_TRUNC) || header.msg_namelen < sizeof(sockaddr_in)) continue;
    const std::size_t length = receiveHeaders[slot].msg_len;
    const std::uint8_t* data = slots.data() + slot * kSlotBytes;
    std::size_t copied = 0;
    // Spreads the datagram over ENet's buffers: 1400 bytes into two of 1000 go as 1000 and 400.
    // One that does not fit in all of them is dropped and the next slot tried.
    for (std::size_t i = 0; i < count && copied < length; ++i) {
      const std::size_t part = std::min(buffers[i].dataLength, length - copied);
      std::memcpy(buffers[i].data, data + copied, part);
      copied += part;
    }
    if (copied < length) continue;
    address.host = senders[slot].sin_addr.s_addr;
    address.port = ENET_NET_TO_HOST_16(senders[slot].sin_port);
    // Reached only for a datagram that ENet gets, so skipped ones never move `arrival`. Without a
    // stamp among the control messages it keeps its former value.
    if (stamping) {
      // NOLINTBEGIN(cppcoreguidelines-pro-type-const-cast): the control messages' macros take a header of their own.
      auto& readable = const_cast<msghdr&>(header);
      for (cmsghdr* control = CMSG_FIRSTHDR(&readable); control; control = CMSG_NXTHDR(&readable, control)) {
        // NOLINTEND(cppcoreguidelines-pro-type-const-cast)
        if (control->cmsg_level != SOL_SOCKET || control->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp{};
        // Copied out rather than read through a cast pointer, as the data need not be aligned for
        // a timespec.
        std::memcpy(&stamp, CMSG_DATA(control), sizeof stamp);
        arrival = static_cast<double>(stamp.tv_sec) + static_cast<double>(stamp.tv_nsec) * 1e-9 + stampOffset;
      }
    }
    return static_cast<int>(length);
  }
}

}  // namespace quenzo::protocol

using quenzo::protocol::Datagrams;

// ENet's own two, in their place for the whole program: see datagrams.h.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                std::size_t count) {
  // A call without an address has nowhere to be queued to, so it goes to ENet's own function even
  // inside a scope.
  if (Datagrams* datagrams = Datagrams::Active(socket); datagrams && address) {
    return datagrams->Queue(*address, buffers, count);
  }
  return quenzo::protocol::OriginalSend()(socket, address, buffers, count);
}

extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
  if (Datagrams* datagrams = Datagrams::Active(socket); datagrams && address) {
    return datagrams->Receive(*address, buffers, count);
  }
  return quenzo::protocol::OriginalReceive()(socket, address, buffers, count);
}
