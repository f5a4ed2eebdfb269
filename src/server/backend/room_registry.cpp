// The room servers' reports, and the room server that each new match is given.

#include "server/backend/room_registry.h"

#include <chrono>

#include "engine/base/text.h"
#include "protocol/backend/wire_names.h"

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
  if (!call.roomServers->Accept(*report, SteadySeconds(), milliseconds)) {
    throw Refusal("a room server's report stamped out of time, or again");
  }
  return "ok";
}

const Route kRegister(Method::Post, protocol::path::kRoomServers, &Register, Access::Open, Route::Work::DocumentsOnly);

}  // namespace

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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
