// The room servers' reports, and the room server that each new match is given.

#include "server/backend/room_registry.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>

#include "engine/base/text.h"
#include "protocol/backend/wire_names.h"
#include "server/rooms/room_directory.h"

namespace quenzo::server {
namespace {

// The room servers that report themselves, to whichever back-end on the store, so that every back-end gives its
// matches to any of them. `heard` is the Unix milliseconds at which the last report was taken, and `since` those at
// which the server was first heard after a silence. A server silent for a few minutes is removed.
const Migration kTables("room_servers", 1, R"(
  CREATE TABLE room_servers (
    id TEXT PRIMARY KEY,
    host TEXT NOT NULL,
    ports TEXT NOT NULL,
    peers TEXT NOT NULL,
    capacity INTEGER NOT NULL,
    stamp INTEGER NOT NULL,
    heard INTEGER NOT NULL,
    since INTEGER NOT NULL);
  CREATE INDEX room_servers_by_heard ON room_servers (heard))");

constexpr auto kSilenceMilliseconds = static_cast<std::int64_t>(RoomServers::kSilenceSeconds * 1000);
// A silent server's last stamp is kept while a copy of its report could still be let in.
constexpr std::int64_t kKeptMilliseconds = 2 * RoomServers::kStampLeewayMilliseconds;

// The machines' clock, whatever the back-end's own clock has been set to: the room servers stamp their reports with
// it, and the back-ends on one store measure silences on it.
std::int64_t UnixMilliseconds() {
  return static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalMilliseconds());
}

template <class Number>
std::vector<Number> NumbersOf(const std::string& text) {
  std::vector<Number> numbers;
  for (const std::string& part : Text::Split(text, ',')) {
    if (const std::optional<Number> number = TryParse<Number>(part)) numbers.push_back(*number);
  }
  return numbers;
}

// Keeps the report in the store, unless it is stamped out of time or not after the server's last.
bool Keep(Call& call, const RoomServers::Report& report, std::int64_t milliseconds) {
  call.database.RequireWriting();
  if (!RoomServers::InTime(report.stamp, milliseconds)) return false;
  call.database.Execute("DELETE FROM room_servers WHERE heard < ?", milliseconds - kKeptMilliseconds);
  const JsonValue known =
      call.database.QueryRow("SELECT stamp, heard, since FROM room_servers WHERE id = ?", report.id);
  if (!known.IsNull() && report.stamp <= known["stamp"].ToInt64()) return false;
  // A server heard again after a silence comes after those that stayed.
  const std::int64_t since = known.IsNull() || milliseconds - known["heard"].ToInt64() > kSilenceMilliseconds
                                 ? milliseconds
                                 : known["since"].ToInt64();
  call.database.Execute(
      "INSERT OR REPLACE INTO room_servers (id, host, ports, peers, capacity, stamp, heard, since) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      report.id, report.host, fmt::format("{}", fmt::join(report.ports, ",")),
      fmt::format("{}", fmt::join(report.peers, ",")), report.capacity, report.stamp, milliseconds, since);
  return true;
}

Reply Register(Call& call) {
  if (!call.roomServers || call.roomsSecret.empty()) throw Refusal("this back-end shares its rooms with no server");
  std::optional<RoomServers::Report> report = RoomServers::Open(call.request.fields, call.roomsSecret);
  if (!report) throw Refusal("a room server's report that its secret does not seal");
  if (report->host.empty()) report->host = call.request.address;
  if (report->host.empty()) throw Refusal("a room server's report without its address");
  if (!Keep(call, *report, UnixMilliseconds())) throw Refusal("a room server's report stamped out of time, or again");
  LearnRoomServers(call);
  const double now = SteadySeconds();
  RoomServers::Answer answer{.host = report->host};
  if (call.roomDirectory) {
    std::vector<protocol::ServiceRooms> services;
    for (const std::uint16_t port : report->ports) {
      protocol::ServiceRooms& service = services.emplace_back(protocol::ServiceRooms{report->host, port, {}});
      for (protocol::ServiceRooms& listed : report->rooms) {
        if (listed.port == port) service.rooms = std::move(listed.rooms);
      }
    }
    call.roomDirectory->PutOthers(report->id, std::move(services), now);
    answer.rooms = RoomServers::Trimmed(call.roomDirectory->AllBut(report->id, now));
  }
  Reply reply(RoomServers::SealAnswer(answer, report->stamp, call.roomsSecret));
  reply.contentType = "application/json";
  return reply;
}

const Route kRegister(Method::Post, protocol::path::kRoomServers, &Register, Access::Open);

}  // namespace

void LearnRoomServers(Call& call) {
  if (!call.roomServers) return;
  const std::int64_t milliseconds = UnixMilliseconds();
  const double now = SteadySeconds();
  std::vector<RoomServers::Heard> servers;
  for (const JsonValue& row : call.database.Query(
           "SELECT id, host, ports, peers, capacity, stamp, heard, since FROM room_servers WHERE heard >= ? "
           "ORDER BY since, id",
           milliseconds - kSilenceMilliseconds)) {
    RoomServers::Report report{.id = row["id"].ToText(),
                               .host = row["host"].ToText(),
                               .ports = NumbersOf<std::uint16_t>(row["ports"].ToText()),
                               .peers = NumbersOf<int>(row["peers"].ToText()),
                               .capacity = row["capacity"].ToInt(),
                               .stamp = row["stamp"].ToInt64()};
    const double heardAt = now - static_cast<double>(milliseconds - row["heard"].ToInt64()) / 1000;
    servers.push_back({.report = std::move(report), .heardAt = heardAt, .since = row["since"].ToInt64()});
  }
  call.roomServers->Take(servers);
}

Reply TicketReply(Call& call, std::string ticket) {
  using namespace protocol;
  JsonObject reply{{key::kTicket, std::move(ticket)}};
  if (!call.roomServers) return reply;
  LearnRoomServers(call);
  std::optional<RoomServers::Address> current;
  if (call.request.Has(key::kRoomPort)) {
    const std::optional<int> port = TryParse<int>(call.request.Field(key::kRoomPort, ""));
    if (port && *port > 0 && *port < 65536) {
      current = RoomServers::Address{call.request.Field(key::kRoomHost, ""), static_cast<std::uint16_t>(*port)};
    }
  }
  if (const std::optional<RoomServers::Address> given = call.roomServers->Assign(current, SteadySeconds())) {
    reply[key::kRoomHost] = given->host;
    reply[key::kRoomPort] = given->port;
  }
  return reply;
}

}  // namespace quenzo::server
