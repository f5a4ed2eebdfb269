/*
 * Broadcasts and hears UDP datagrams through two non-blocking sockets. The receiver is bound to
 * the shared port, the sender to this machine's own address and a port the system picks. That pair
 * marks each datagram sent from here, and `Receive` compares it with the source to skip the echo
 * of `Broadcast`.
 */
#include "engine/net/lan/datagram_socket.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/errors.h"
#include "engine/base/loopback.h"
#include "engine/net/addresses.h"

namespace quenzo {
namespace {

constexpr char kEveryone[] = "255.255.255.255";
constexpr char kEveryoneOnLoopback[] = "127.255.255.255";
constexpr char kThisMachine[] = "127.0.0.1";
constexpr size_t kMaxDatagramBytes = 2048;

sockaddr_in SocketAddress(const std::string& address, uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr(address.c_str())}};
}

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void ThrowSocketError(std::string_view what) {
  throw IoError(fmt::format("cannot {}: {}", what, std::strerror(errno)));
}

}  // namespace

DatagramSocket::Descriptor::Descriptor() : number(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  if (number < 0) ThrowSocketError("open a datagram socket");
}

DatagramSocket::Descriptor::~Descriptor() {
  close(number);
}

void DatagramSocket::Descriptor::Enable(int option) {
  const int on = 1;
  if (setsockopt(number, SOL_SOCKET, option, &on, sizeof on) != 0) ThrowSocketError("set up a datagram socket");
}

// With port 0 the system chooses one; `getsockname` writes the choice back into `local`, from
// which it is returned.
uint16_t DatagramSocket::Descriptor::Bind(const std::string& address, uint16_t port) {
  sockaddr_in local = SocketAddress(address, port);
  auto* generic = reinterpret_cast<sockaddr*>(&local);
  socklen_t size = sizeof local;
  if (bind(number, generic, size) != 0 || getsockname(number, generic, &size) != 0) {
    ThrowSocketError("bind a datagram socket");
  }
  return ntohs(local.sin_port);
}

DatagramSocket::DatagramSocket(uint16_t port) : sharedPort(port), ownAddress(OwnAddress()) {
  // Must precede `Bind`, or a second socket on the same port could not be bound.
  receiver.Enable(SO_REUSEADDR);
  receiver.Bind(Loopback::IsOnly() ? kEveryoneOnLoopback : BindAddress(), port);
  sender.Enable(SO_BROADCAST);
  senderPort = sender.Bind(ownAddress, 0);
}

void DatagramSocket::Broadcast(std::span<const uint8_t> bytes) {
  const sockaddr_in to =
      SocketAddress(Loopback::IsLoopbackHost(ownAddress) ? kEveryoneOnLoopback : kEveryone, sharedPort);
  if (sendto(sender.number, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    ThrowSocketError("broadcast");
  }
}

std::optional<Datagram> DatagramSocket::Receive() {
  uint8_t buffer[kMaxDatagramBytes];
  while (true) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    // MSG_TRUNC makes the result the datagram's true length: 3,000 bytes give 3,000 although the
    // buffer holds 2,048, so the test below can skip it instead of passing on a cut message.
    const ssize_t size =
        recvfrom(receiver.number, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromSize);
    // Nothing waiting and a real error look the same to the caller.
    if (size < 0) return std::nullopt;

    const std::string address = inet_ntoa(from.sin_addr);
    const bool isEcho = address == ownAddress && ntohs(from.sin_port) == senderPort;
    if (isEcho || static_cast<size_t>(size) > sizeof buffer) continue;
    // Own address but another port means another game on this machine, which is named by loopback
    // instead.
    return Datagram{address == ownAddress ? kThisMachine : address, {buffer, buffer + size}};
  }
}

}  // namespace quenzo
