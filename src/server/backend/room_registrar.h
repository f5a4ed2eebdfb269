// A room server that runs without a back-end of its own tells another server's back-end where its room services are
// and how full, once a second, sealed with the secret that the servers share, so that new matches are given to it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/bytes.h"

namespace quenzo::server {

class RoomDirectory;

class RoomRegistrar {
 public:
  struct Options {
    // "HOST:PORT", "http://HOST:PORT" or "https://HOST:PORT".
    std::string backend;
    Bytes secret;
    // Where players reach these services; empty for the address that the back-end sees the reports come from.
    std::string host;
    std::vector<std::uint16_t> ports;
    int capacity = 0;
    // The peers of each port, in the order of `ports`.
    std::function<std::vector<int>()> peers;
    // Where these services put their rooms, which go with each report; the back-end's answer brings the rooms of
    // every other service there, and where the players reach these.
    RoomDirectory* directory = nullptr;
  };

  // Throws ArgumentError for an address that is not an HTTP one, or that --loopback forbids.
  explicit RoomRegistrar(Options options);
  ~RoomRegistrar();

 private:
  void Report();

  Options options_;
  std::string id_;
  std::string url_;
  std::int64_t lastStamp_ = 0;
  enum class State { Starting, Taken, Refused, Unreachable };
  State state_ = State::Starting;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace quenzo::server
