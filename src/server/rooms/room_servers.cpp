#include "server/rooms/room_servers.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/base/crypto.h"
#include "engine/base/text.h"

namespace quenzo::server {
namespace {

constexpr char kId[] = "id";
constexpr char kHost[] = "host";
constexpr char kPorts[] = "ports";
constexpr char kPeers[] = "peers";
constexpr char kCapacity[] = "capacity";
constexpr char kStamp[] = "stamp";
constexpr char kSeal[] = "seal";
constexpr size_t kMostServices = 256;
constexpr size_t kLongestText = 255;

// Each field with its length, so that no two reports are sealed alike.
std::string Sealed(const std::map<std::string, std::string, std::less<>>& fields) {
  std::string text = "room server";
  for (const char* name : {kId, kHost, kPorts, kPeers, kCapacity, kStamp}) {
    const auto found = fields.find(name);
    const std::string& value = found == fields.end() ? std::string() : found->second;
    text += fmt::format(":{}:{}{}", name, value.size(), value);
  }
  return text;
}

std::string SealOf(const std::map<std::string, std::string, std::less<>>& fields, ByteView secret) {
  return Hex::Encode(Crypto::HmacSha256(secret, Sealed(fields)));
}

template <class Number>
std::optional<std::vector<Number>> Numbers(const std::string& text, Number least, Number most) {
  std::vector<Number> numbers;
  for (const std::string& part : Text::Split(text, ',')) {
    const std::optional<Number> number = TryParse<Number>(part);
    if (!number || *number < least || *number > most || numbers.size() == kMostServices) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

std::map<std::string, std::string> RoomServers::Seal(const Report& report, ByteView secret) {
  std::map<std::string, std::string, std::less<>> fields{
      {kId, report.id},
      {kHost, report.host},
      {kPorts, fmt::format("{}", fmt::join(report.ports, ","))},
      {kPeers, fmt::format("{}", fmt::join(report.peers, ","))},
      {kCapacity, std::to_string(report.capacity)},
      {kStamp, std::to_string(report.stamp)},
  };
  fields[kSeal] = SealOf(fields, secret);
  return {fields.begin(), fields.end()};
}

std::optional<RoomServers::Report> RoomServers::Open(const std::map<std::string, std::string, std::less<>>& fields,
                                                     ByteView secret) {
  const auto seal = fields.find(kSeal);
  if (secret.empty() || seal == fields.end()) return std::nullopt;
  if (!Crypto::ConstantTimeEquals(SealOf(fields, secret), seal->second)) return std::nullopt;
  const auto field = [&](const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  };
  Report report{.id = field(kId), .host = field(kHost)};
  const auto ports = Numbers<std::uint16_t>(field(kPorts), 1, 65535);
  const auto peers = Numbers<int>(field(kPeers), 0, 1'000'000);
  const auto capacity = TryParse<int>(field(kCapacity));
  const auto stamp = TryParse<std::int64_t>(field(kStamp));
  if (report.id.empty() || report.id.size() > kLongestText || report.host.size() > kLongestText || !ports ||
      ports->empty() || !peers || peers->size() != ports->size() || !capacity || *capacity < 1 || !stamp) {
    return std::nullopt;
  }
  report.ports = *ports;
  report.peers = *peers;
  report.capacity = *capacity;
  report.stamp = *stamp;
  return report;
}

Bytes RoomServers::TicketKey(ByteView secret) {
  return Crypto::HmacSha256(secret, std::string_view("room tickets"));
}

void RoomServers::AddLocal(std::uint16_t port, int capacity, std::function<int()> peers) {
  const std::lock_guard lock(mutex_);
  local_.push_back({.address = {"", port}, .capacity = capacity, .count = std::move(peers)});
}

bool RoomServers::Accept(const Report& report, double now, std::int64_t unixMilliseconds) {
  if (std::abs(report.stamp - unixMilliseconds) > kStampLeewayMilliseconds) return false;
  const std::lock_guard lock(mutex_);
  Forget(now);
  // A silent server's last stamp is kept while a copy of its report could still be let in.
  std::erase_if(remote_, [&](const auto& entry) {
    return entry.second.services.empty() && unixMilliseconds - entry.second.stamp > 2 * kStampLeewayMilliseconds;
  });
  Remote& remote = remote_[report.id];
  if (report.stamp <= remote.stamp) return false;
  if (remote.services.empty()) remote.order = ++heard_;
  std::vector<Service> services;
  for (size_t each = 0; each < report.ports.size(); ++each) {
    Service service{
        .address = {report.host, report.ports[each]}, .capacity = report.capacity, .peers = report.peers[each]};
    // What was given since the last report may not have connected yet.
    for (const Service& known : remote.services) {
      if (known.address == service.address) service.pending = known.pending;
    }
    services.push_back(std::move(service));
  }
  remote.services = std::move(services);
  remote.heardAt = now;
  remote.stamp = report.stamp;
  return true;
}

int RoomServers::Spare(Service& service, double now) {
  std::erase_if(service.pending, [&](double at) { return now - at > kPendingSeconds || at > now; });
  if (service.count) service.peers = service.count();
  return service.capacity - service.peers - static_cast<int>(service.pending.size());
}

// The first service with room to spare, so that players meet in the fewest services and quick play finds them; the
// next is used once the first is full.
std::optional<RoomServers::Address> RoomServers::Assign(const std::optional<Address>& current, double now) {
  const std::lock_guard lock(mutex_);
  Forget(now);
  std::vector<Service*> services;
  for (Service& service : local_) {
    services.push_back(&service);
  }
  std::vector<Remote*> remotes;
  for (auto& [id, remote] : remote_) {
    remotes.push_back(&remote);
  }
  std::ranges::sort(remotes, {}, &Remote::order);
  for (Remote* remote : remotes) {
    for (Service& service : remote->services) {
      services.push_back(&service);
    }
  }
  // A game connected to its service is among its peers already, and no longer one of the matches on the way there.
  for (Service* service : services) {
    if (!current || service->address != *current) continue;
    if (!service->pending.empty()) service->pending.erase(service->pending.begin());
    if (Spare(*service, now) >= 0) return service->address;
  }
  for (Service* service : services) {
    if (Spare(*service, now) <= 0) continue;
    service->pending.push_back(now);
    return service->address;
  }
  return std::nullopt;
}

int RoomServers::remoteServers(double now) {
  const std::lock_guard lock(mutex_);
  Forget(now);
  return static_cast<int>(
      std::ranges::count_if(remote_, [](const auto& entry) { return !entry.second.services.empty(); }));
}

int RoomServers::remotePeers(double now) {
  const std::lock_guard lock(mutex_);
  Forget(now);
  int peers = 0;
  for (const auto& [id, remote] : remote_) {
    for (const Service& service : remote.services) {
      peers += service.peers;
    }
  }
  return peers;
}

void RoomServers::Forget(double now) {
  for (auto& [id, remote] : remote_) {
    if (now - remote.heardAt > kSilenceSeconds) remote.services.clear();
  }
}

}  // namespace quenzo::server
