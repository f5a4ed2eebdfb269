/*
 * Counts answered requests by route and action and writes the totals out as Prometheus text at
 * /metrics. Threads that answer requests go through Count, which finds or creates a series and
 * raises its counters without holding the lock. Text walks the same series under a shared lock,
 * then adds gauges that it asks of the two functions given through the setters. The lock guards
 * the map and those functions, while the counters are atomics.
 */
#include "server/backend/metrics.h"

#include <fmt/format.h>

#include <mutex>

#include "server/backend/room_registry.h"
#include "server/backend/routes.h"

namespace quenzo::server {
namespace {

// Indexed by the value of Outcome, so the order and number of names must match that enumeration.
constexpr std::array<const char*, 4> kOutcomeNames{"served", "refused", "not_found", "failed"};

// Route names are paths and action names words, both from code; a quote or backslash would still be written safely.
std::string Label(std::string_view text) {
  std::string label;
  for (const char c : text) {
    // The backslash goes in first and the character itself follows below, so a"b becomes a\"b; a
    // newline is replaced whole and skips that last step.
    if (c == '"' || c == '\\') label += '\\';
    if (c == '\n') {
      label += "\\n";
      continue;
    }
    label += c;
  }
  return label;
}

std::string Number(double value) {
  return fmt::format("{}", value);
}

Reply ReportMetrics(Call& call) {
  if (!call.metrics) return Reply::NotFound();
  LearnRoomServers(call);
  Reply reply(call.metrics->Text());
  reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
  return reply;
}

const Route kMetrics(Method::Get, "/metrics", &ReportMetrics);

}  // namespace

Metrics::Series& Metrics::SeriesOf(std::string_view route, std::string_view action) {
  const std::pair<std::string, std::string> key(route, action);
  {
    const std::shared_lock lock(mutex_);
    const auto found = series_.find(key);
    if (found != series_.end()) return found->second;
  }
  // Another thread may have added the key between the two locks; try_emplace then returns the
  // series already there, so no counts are lost. The reference is used after the lock is released,
  // so a series must never be erased or moved.
  const std::unique_lock lock(mutex_);
  return series_.try_emplace(key).first->second;
}

void Metrics::Count(std::string_view route, std::string_view action, Outcome outcome, double seconds) {
  Series& series = SeriesOf(route.empty() ? "none" : route, action);
  ++series.outcomes[static_cast<std::size_t>(outcome)];
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Buckets are cumulative, as the format wants: with bounds of 0.1 and 1, a request of 0.5
    // seconds raises only the second, and one of 0.05 raises both. Text therefore prints them
    // without summing.
    if (seconds <= kBuckets[i]) ++series.buckets[i];
  }
  ++series.count;
  // Kept as whole microseconds, fractions cut off and negative times taken as zero: 0.25 seconds
  // adds 250000, which Text divides back to 0.25.
  series.microseconds += static_cast<std::uint64_t>(std::max(0.0, seconds) * 1e6);
}

void Metrics::set_roomLoad(std::function<RoomLoad()> load) {
  const std::unique_lock lock(mutex_);
  roomLoad_ = std::move(load);
}

void Metrics::set_storeConnections(std::function<int()> count) {
  const std::unique_lock lock(mutex_);
  storeConnections_ = std::move(count);
}

std::string Metrics::Text() const {
  // Held until the end, also while the two functions are called, so neither may call back into
  // this object.
  const std::shared_lock lock(mutex_);
  std::string text;
  const auto head = [&](std::string_view name, std::string_view type, std::string_view help) {
    text += fmt::format("# HELP {} {}\n# TYPE {} {}\n", name, help, name, type);
  };
  const auto labels = [](const std::pair<std::string, std::string>& key) {
    return fmt::format("route=\"{}\",action=\"{}\"", Label(key.first), Label(key.second));
  };

  head("quenzo_backend_requests_total", "counter", "Requests answered by the back-end, by route, action and outcome.");
  for (const auto& [key, series] : series_) {
    for (std::size_t outcome = 0; outcome < kOutcomeNames.size(); ++outcome) {
      const std::uint64_t count = series.outcomes[outcome];
      // An outcome that has not yet occurred for a series gets no line, rather than a zero.
      if (count > 0) {
        text += fmt::format("quenzo_backend_requests_total{{{},outcome=\"{}\"}} {}\n", labels(key),
                            kOutcomeNames[outcome], count);
      }
    }
  }
  head("quenzo_backend_request_seconds", "histogram",
       "How long the back-end took over a request, from its arrival whole to its reply.");
  // A second pass over the series, because the lines of one metric must stand together under its
  // heading.
  for (const auto& [key, series] : series_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      text += fmt::format("quenzo_backend_request_seconds_bucket{{{},le=\"{}\"}} {}\n", labels(key),
                          Number(kBuckets[i]), series.buckets[i].load());
    }
    // Requests longer than the last bound show up only here and in the count.
    text +=
        fmt::format("quenzo_backend_request_seconds_bucket{{{},le=\"+Inf\"}} {}\n", labels(key), series.count.load());
    text += fmt::format("quenzo_backend_request_seconds_sum{{{}}} {}\n", labels(key),
                        Number(static_cast<double>(series.microseconds.load()) / 1e6));
    text += fmt::format("quenzo_backend_request_seconds_count{{{}}} {}\n", labels(key), series.count.load());
  }
  if (storeConnections_) {
    head("quenzo_backend_store_connections", "gauge", "Connections open to the back-end's store.");
    text += fmt::format("quenzo_backend_store_connections {}\n", storeConnections_());
  }
  if (roomLoad_) {
    // Asked once, so that the five gauges come from the same answer; without the function they are
    // left out, not reported as zero.
    const RoomLoad load = roomLoad_();
    head("quenzo_rooms", "gauge", "Rooms open in the server's own room services.");
    text += fmt::format("quenzo_rooms {}\n", load.rooms);
    head("quenzo_room_players", "gauge", "Players in the rooms of the server's own room services.");
    text += fmt::format("quenzo_room_players {}\n", load.players);
    head("quenzo_room_peers", "gauge", "Peers connected to the server's own room services, in a room or not.");
    text += fmt::format("quenzo_room_peers {}\n", load.peers);
    head("quenzo_room_servers", "gauge", "Room servers of their own that report to this back-end.");
    text += fmt::format("quenzo_room_servers {}\n", load.servers);
    head("quenzo_room_server_peers", "gauge", "Peers connected to those room servers, as they last reported.");
    text += fmt::format("quenzo_room_server_peers {}\n", load.serverPeers);
  }
  return text;
}

}  // namespace quenzo::server
