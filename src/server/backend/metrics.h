// The server's figures for whoever runs it, as `GET /metrics` gives them in the Prometheus text format: the requests
// answered and how long each took, by route and action, and how full the room service is. Any thread may use it.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <shared_mutex>
#include <string>

namespace quenzo::server {

class Metrics {
 public:
  // How a request ended.
  enum class Outcome { Served, Refused, NotFound, Failed };
  // What the server's own room services hold: their rooms, the players in them and every peer connected, in a room or
  // not; and the room servers that report to the back-end, with their peers.
  struct RoomLoad {
    int rooms = 0;
    int players = 0;
    int peers = 0;
    int servers = 0;
    int serverPeers = 0;
  };

  // The upper bounds of the delays counted, in seconds.
  static constexpr std::array<double, 12> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                   0.05,   0.1,   0.25,   0.5,   1,    2.5};

  // `route` and `action` are names declared in code (Route::NameOf), never a request's own text.
  void Count(std::string_view route, std::string_view action, Outcome outcome, double seconds);
  void set_roomLoad(std::function<RoomLoad()> load);
  // Open connections to the store, for the figures.
  void set_storeConnections(std::function<int()> count);

  // Every series, in the Prometheus text format.
  std::string Text() const;

 private:
  struct Series {
    std::array<std::atomic<std::uint64_t>, 4> outcomes{};
    std::array<std::atomic<std::uint64_t>, kBuckets.size()> buckets{};
    std::atomic<std::uint64_t> count = 0;
    std::atomic<std::uint64_t> microseconds = 0;
  };

  Series& SeriesOf(std::string_view route, std::string_view action);

  mutable std::shared_mutex mutex_;
  std::map<std::pair<std::string, std::string>, Series, std::less<>> series_;
  std::function<RoomLoad()> roomLoad_;
  std::function<int()> storeConnections_;
};

}  // namespace quenzo::server
