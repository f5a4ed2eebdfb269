// The room servers that the back-end knows of, and which of them a new match goes to. The back-end's own room
// services are always there; a room server started on its own reports itself and its load every second, sealed with
// the secret that the servers share, and is forgotten once it has been silent for a few seconds. Any thread may use it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "protocol/realtime/messages.h"

namespace quenzo::server {

// The steady clock that the room servers' silences are measured on.
double SteadySeconds();

class RoomServers {
 public:
  static constexpr double kReportSeconds = 1;
  static constexpr double kSilenceSeconds = 5;
  // How far a report's stamp may be from the back-end's clock.
  static constexpr std::int64_t kStampLeewayMilliseconds = 60'000;
  // A match given to a server counts against its room until the server's reports could have counted it.
  static constexpr double kPendingSeconds = 10;

  // Where a game joins rooms. An empty host is the back-end's own.
  struct Address {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const Address&) const = default;
  };

  // What a room server says of itself: one entry for each of its room services.
  struct Report {
    std::string id;    // Made anew at each start of the server.
    std::string host;  // Where the players reach it; empty for the address that the report came from.
    std::vector<std::uint16_t> ports;
    std::vector<int> peers;  // Connected to each port.
    int capacity = 0;        // The most peers of each port.
    std::int64_t stamp = 0;  // Unix milliseconds.
    // The rooms of each port, or of some: hosts are left empty, to be filled in as `host`.
    std::vector<protocol::ServiceRooms> rooms;
  };
  // The most bytes of rooms that a report carries, so that it stays well within a request's size.
  static constexpr std::size_t kMostReportedRoomBytes = 256 * 1024;
  // The rooms that fit within that, those with places left first, each service's oldest first.
  static std::vector<protocol::ServiceRooms> Trimmed(std::vector<protocol::ServiceRooms> services);

  // The back-end's answer to a report stamped `stamp`: where the players reach the reporting server, and the rooms of
  // every other room service, sealed so that the room server takes it from the back-end alone, and for that report.
  struct Answer {
    std::string host;
    std::vector<protocol::ServiceRooms> rooms;
  };
  static std::string SealAnswer(const Answer& answer, std::int64_t stamp, ByteView secret);
  static std::optional<Answer> OpenAnswer(std::string_view text, std::int64_t stamp, ByteView secret);

  // The form fields of a report, with their seal.
  static std::map<std::string, std::string> Seal(const Report& report, ByteView secret);
  // The report, unless the fields are malformed, or not sealed with `secret`.
  static std::optional<Report> Open(const std::map<std::string, std::string, std::less<>>& fields, ByteView secret);
  // The key with which the back-end and every room server that shares its secret sign and check room tickets.
  static Bytes TicketKey(ByteView secret);

  // One of the back-end's own room services, whose peers `peers` counts.
  void AddLocal(std::uint16_t port, int capacity, std::function<int()> peers);
  // Whether a report stamped `stamp` may be taken at `unixMilliseconds`: not too far from the clock.
  static bool InTime(std::int64_t stamp, std::int64_t unixMilliseconds);
  // A room server as the shared store keeps it: its last report, when that was heard (steady seconds), and when the
  // server was first heard since it was last silent, which orders the servers.
  struct Heard {
    Report report;
    double heardAt = 0;
    std::int64_t since = 0;
  };
  // The room servers that report themselves, as the store now holds them, in place of those known before. What was
  // given to a service since its last report is kept.
  void Take(const std::vector<Heard>& servers);
  // Where a new match goes: `current`, the service that the game is connected to, while it is heard and not over
  // full; else the first service with room to spare, the back-end's own first; none when every one is full.
  std::optional<Address> Assign(const std::optional<Address>& current, double now);
  // The room servers that report themselves and are heard, and the peers that they last reported.
  int remoteServers(double now);
  int remotePeers(double now);

 private:
  struct Service {
    Address address;
    int capacity = 0;
    int peers = 0;
    std::function<int()> count;   // For the back-end's own.
    std::vector<double> pending;  // When matches were given to it.
  };
  struct Remote {
    std::vector<Service> services;
    double heardAt = 0;
    std::int64_t order = 0;  // Servers heard again come after those that stayed.
  };

  void Forget(double now);
  static int Spare(Service& service, double now);

  std::mutex mutex_;
  std::vector<Service> local_;
  std::map<std::string, Remote> remote_;
};

}  // namespace quenzo::server
