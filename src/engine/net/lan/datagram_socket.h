#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quenzo {

struct Datagram {
  // An address under which the sender can be reached. Never this process's `OwnAddress`, even for another game on
  // the same machine.
  std::string senderAddress;
  std::vector<uint8_t> bytes;
};

// Broadcasts to, and hears, every such socket on the local network that uses the same port, but not itself. Any
// number of them may share a port on one machine. Nothing blocks: ask for datagrams every frame.
class DatagramSocket {
 public:
  // Both throw IoError.
  explicit DatagramSocket(uint16_t port);
  void Broadcast(std::span<const uint8_t> bytes);

  std::optional<Datagram> Receive();

 private:
  class Descriptor {
   public:
    Descriptor();
    Descriptor(const Descriptor&) = delete;
    ~Descriptor();

    void Enable(int option);
    // Answers the port that it got.
    uint16_t Bind(const std::string& address, uint16_t port);

    const int number;
  };

  uint16_t sharedPort;
  std::string ownAddress;
  // Sending from a port of its own is what lets a socket tell its echo from a neighbour on the same machine.
  Descriptor receiver;
  Descriptor sender;
  uint16_t senderPort = 0;
};

}  // namespace quenzo
