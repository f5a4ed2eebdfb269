/*
 * Keeps a back-end informed of this room server from a thread of its own. Each round seals a
 * report with the shared secret, posts it and opens the sealed answer, whose rooms and host go
 * into the directory if there is one. The outcome is kept between rounds so that only a change is
 * logged.
 */
#include "server/backend/room_registrar.h"

#include <httplib.h>

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/base/text.h"
#include "protocol/backend/wire_names.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_servers.h"

namespace quenzo::server {
namespace {

// Connecting, reading and writing each have this limit, so a silent back-end delays a round, and a
// destructor waiting for it, only for a while.
constexpr int kTimeoutSeconds = 2;

// The back-end's address with its scheme, plain HTTP unless it names HTTPS, whose certificate the system must trust.
std::string BackendUrl(const std::string& address) {
  std::string rest = address;
  std::string scheme = "http://";
  if (rest.starts_with("https://")) scheme = "https://";
  if (rest.starts_with(scheme)) rest = rest.substr(scheme.size());
  if (rest.find("://") != std::string::npos) throw ArgumentError(fmt::format("{:?} is not an HTTP address", address));
  while (rest.ends_with('/'))
    rest.pop_back();
  const size_t colon = rest.rfind(':');
  const std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
  if (host.empty() || rest.find('/') != std::string::npos ||
      (colon != std::string::npos && !TryParse<std::uint16_t>(rest.substr(colon + 1)))) {
    throw ArgumentError(fmt::format("{:?} is not HOST:PORT", address));
  }
  if (!Loopback::Allows(host)) throw ArgumentError(fmt::format("{} is not on this machine", host));
  return scheme + rest;
}

}  // namespace

// A bad address throws here, before the thread starts.
RoomRegistrar::RoomRegistrar(Options options)
    : options_(std::move(options)), id_(Hex::Encode(Crypto::RandomBytes(16))), url_(BackendUrl(options_.backend)) {
  thread_ = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      Report();
      std::unique_lock lock(mutex_);
      // The predicate stays false, so only the timeout or a stop request ends the wait; a spurious
      // wake-up sends no early report.
      wake_.wait_for(lock, stop, std::chrono::duration<double>(RoomServers::kReportSeconds), [] { return false; });
    }
  });
}

RoomRegistrar::~RoomRegistrar() {
  thread_.request_stop();
  wake_.notify_all();
}

void RoomRegistrar::Report() {
  // Each stamp is later than the last, which the back-end requires.
  const auto now = static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalMilliseconds());
  // If the clock stands still or goes back, the stamp still grows: after 1000, a reading of 990
  // gives 1001.
  lastStamp_ = std::max(now, lastStamp_ + 1);
  const RoomServers::Report report{.id = id_,
                                   .host = options_.host,
                                   .ports = options_.ports,
                                   .peers = options_.peers(),
                                   .capacity = options_.capacity,
                                   .stamp = lastStamp_,
                                   .rooms = options_.directory ? RoomServers::Trimmed(options_.directory->Own())
                                                               : std::vector<protocol::ServiceRooms>()};
  httplib::Params form;
  for (const auto& [name, value] : RoomServers::Seal(report, options_.secret)) {
    form.emplace(name, value);
  }
  httplib::Client client(url_);
  client.set_connection_timeout(kTimeoutSeconds);
  client.set_read_timeout(kTimeoutSeconds);
  client.set_write_timeout(kTimeoutSeconds);
  const httplib::Result result = client.Post(protocol::path::kRoomServers, form);
  std::optional<RoomServers::Answer> answer;
  // The answer is opened against the stamp just sent. One that does not open counts as a refusal
  // below, even with status 200.
  if (result && result->status == 200) answer = RoomServers::OpenAnswer(result->body, lastStamp_, options_.secret);
  if (answer && options_.directory) {
    options_.directory->set_ownHost(answer->host);
    options_.directory->PutOthers("back-end", std::move(answer->rooms), SteadySeconds());
  }
  const State state = !result ? State::Unreachable : answer ? State::Taken : State::Refused;
  if (state == state_) return;
  state_ = state;
  if (state == State::Taken) {
    Log::Announce(LogLevel::Info, fmt::format("Reporting to the back-end at {}", url_));
  } else if (state == State::Refused) {
    Log::Warning("The back-end at {} refuses this room server's reports: do both have the same secret?", url_);
  } else {
    Log::Warning("The back-end at {} cannot be reached", url_);
  }
}

}  // namespace quenzo::server
