#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/bytes.h"
#include "protocol/realtime/link_conditions.h"
#include "protocol/realtime/messages.h"
#include "protocol/realtime/transport.h"

namespace quenzo::server {

class Matchmaker;
class RoomDirectory;

// The realtime service on its UDP port: lobbies, rooms and the shared clock. Either call Pump regularly, or Start it
// once to run on a thread of its own until it is destroyed.
class RoomService {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    uint16_t port = protocol::kDefaultRoomPort;  // 0 takes any free one
    int maxClients = 1000;
    int clientsPerAddress = protocol::Transport::kPeersPerAddress;
    // Connects under way and clients not yet greeted hold places of their own, apart from the `maxClients`.
    int unfinishedPlaces = protocol::Transport::kUnfinishedPlaces;
    protocol::LinkConditions conditions;
    // The key of the back-end's room tickets, and its clock in Unix seconds. Without a key nobody joins as an account.
    Bytes ticketKey;
    std::function<std::int64_t()> now;
    // Where the rooms of every room service are told: the service puts its own there, and sends a player on to
    // another that holds the room he asks for. Null for a service on its own.
    RoomDirectory* directory = nullptr;
  };

  // Throws IoError when the port cannot be opened.
  explicit RoomService(const Options& options);
  ~RoomService();

  uint16_t port() const;

  // What the service holds, as of its last Pump; any thread may ask.
  struct Load {
    int rooms = 0;
    int players = 0;  // In rooms.
    int peers = 0;    // Connected, in a room or not.
    // Turning connects away, its unfinished places full: no new match should be sent here meanwhile.
    bool jammed = false;
    // What its socket has sent and read since it opened, and in how many system calls.
    protocol::Transport::SocketCalls datagrams;
  };
  Load load() const;

  // Handles everything that has arrived and sends the answers. Never after Start.
  void Pump();
  void Start();

 private:
  std::unique_ptr<protocol::Transport> transport;
  std::unique_ptr<Matchmaker> matchmaker;
  std::atomic<int> rooms_ = 0;
  std::atomic<int> players_ = 0;
  std::atomic<int> peers_ = 0;
  std::atomic<bool> jammed_ = false;
  std::atomic<std::uint64_t> sent_ = 0;
  std::atomic<std::uint64_t> sentBytes_ = 0;
  std::atomic<std::uint64_t> sendCalls_ = 0;
  std::atomic<std::uint64_t> received_ = 0;
  std::atomic<std::uint64_t> receiveCalls_ = 0;
  double loadCountedAt = -1e9;
  RoomDirectory* directory = nullptr;
  double listedAt = -1e9;
  std::jthread thread;
};

}  // namespace quenzo::server
