// The room servers' reports, and the room server that each new match is given.

#include "server/backend/room_registry.h"

#include <chrono>

#include "engine/base/text.h"
#include "protocol/backend/wire_names.h"
#include "server/rooms/room_directory.h"

namespace quenzo::server {
namespace {

Reply Register(Call& call) {
  if (!call.roomServers || call.roomsSecret.empty()) throw Refusal("this back-end shares its rooms with no server");
  std::optional<RoomServers::Report> report = RoomServers::Open(call.request.fields, call.roomsSecret);
  if (!report) throw Refusal("a room server's report that its secret does not seal");
  if (report->host.empty()) report->host = call.request.address;
  if (report->host.empty()) throw Refusal("a room server's report without its address");
  // The stamp is the machines' clock, whatever the back-end's own clock has been set to.
  const auto milliseconds = static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalMilliseconds());
  const double now = SteadySeconds();
  if (!call.roomServers->Accept(*report, now, milliseconds)) {
    throw Refusal("a room server's report stamped out of time, or again");
  }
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

const Route kRegister(Method::Post, protocol::path::kRoomServers, &Register, Access::Open, Route::Work::DocumentsOnly);

}  // namespace

Reply TicketReply(Call& call, std::string ticket) {
  using namespace protocol;
  JsonObject reply{{key::kTicket, std::move(ticket)}};
  if (!call.roomServers) return reply;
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
