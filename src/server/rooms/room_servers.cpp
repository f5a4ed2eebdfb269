/*
 * Seals and opens the messages between room servers and the back-end, and picks the service that a
 * new match goes to. The static methods for this touch no shared state: Open undoes Seal and
 * OpenAnswer undoes SealAnswer, each pair building the sealed text in the same way. Open does not
 * look at the stamp's age, which InTime answers separately. Take replaces remote_ with the latest
 * reports, and Assign walks local_ and then remote_, noting each new match as pending until
 * reports can count it. Forget and Spare take no lock and rely on their callers to hold mutex_.
 */
#include "server/rooms/room_servers.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>

#include "engine/base/crypto.h"
#include "engine/base/json.h"
#include "engine/base/text.h"
#include "protocol/realtime/codec.h"

namespace quenzo::server {
namespace {

constexpr char kId[] = "id";
constexpr char kHost[] = "host";
constexpr char kPorts[] = "ports";
constexpr char kPeers[] = "peers";
constexpr char kCapacity[] = "capacity";
constexpr char kStamp[] = "stamp";
constexpr char kRooms[] = "rooms";
constexpr char kSeal[] = "seal";
constexpr char kStatus[] = "status";
constexpr size_t kMostServices = 256;
constexpr size_t kLongestText = 255;

// Each field with its length, so that no two reports are sealed alike.
std::string Sealed(const std::map<std::string, std::string, std::less<>>& fields) {
  std::string text = "room server";
  // The order is fixed and the seal itself is left out, so Open can pass in all the fields it got.
  // A missing field reads as an empty one; an id of a1 adds :id:2a1.
  for (const char* name : {kId, kHost, kPorts, kPeers, kCapacity, kStamp, kRooms}) {
    const auto found = fields.find(name);
    const std::string& value = found == fields.end() ? std::string() : found->second;
    text += fmt::format(":{}:{}{}", name, value.size(), value);
  }
  return text;
}

std::string SealOf(const std::map<std::string, std::string, std::less<>>& fields, ByteView secret) {
  return Hex::Encode(Crypto::HmacSha256(secret, Sealed(fields)));
}

// One bad part voids the whole list, as does a 257th number.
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

// Rooms of the report's own ports, each named once, with names and properties that a lobby could list.
bool ListsRoomsWell(const std::vector<protocol::ServiceRooms>& services, const std::vector<std::uint16_t>& ports) {
  std::vector<std::uint16_t> seen;
  for (const protocol::ServiceRooms& service : services) {
    // With ports 7000 and 7001, a second entry for 7000 or one for 7002 fails the report.
    if (std::ranges::count(ports, service.port) == 0 || std::ranges::count(seen, service.port) > 0) return false;
    seen.push_back(service.port);
    for (const protocol::ListedRoom& listed : service.rooms) {
      const protocol::RoomDescription& room = listed.room;
      if (listed.gameVersion.size() > protocol::kMaxNameBytes || listed.lobby.name.size() > protocol::kMaxNameBytes ||
          room.name.size() > protocol::kMaxNameBytes || !protocol::AreAcceptable(room.customProperties) ||
          room.maxPlayers < 1 || room.maxPlayers > protocol::kMaxPlayersPerRoom || room.playerCount < 0 ||
          room.playerCount > room.maxPlayers) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::map<std::string, std::string> RoomServers::Seal(const Report& report, ByteView secret) {
  std::map<std::string, std::string, std::less<>> fields{
      {kId, report.id},
      {kHost, report.host},
      {kPorts, fmt::format("{}", fmt::join(report.ports, ","))},
      {kPeers, fmt::format("{}", fmt::join(report.peers, ","))},
      {kCapacity, std::to_string(report.capacity)},
      {kStamp, std::to_string(report.stamp)},
      {kRooms, report.rooms.empty() ? std::string() : Base64::Encode(protocol::Encode(report.rooms))},
  };
  fields[kSeal] = SealOf(fields, secret);
  return {fields.begin(), fields.end()};
}

std::optional<RoomServers::Report> RoomServers::Open(const std::map<std::string, std::string, std::less<>>& fields,
                                                     ByteView secret) {
  const auto seal = fields.find(kSeal);
  // A seal under an empty key could be made by anybody, so without a secret nothing is accepted.
  if (secret.empty() || seal == fields.end()) return std::nullopt;
  if (!Crypto::ConstantTimeEquals(SealOf(fields, secret), seal->second)) return std::nullopt;
  const auto field = [&](const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  };
  Report report{.id = field(kId), .host = field(kHost)};
  const auto ports = Numbers<std::uint16_t>(field(kPorts), 1, 65535);
  // Peers pair with ports by position, so the lists must be equally long: ports 7000,7001 with
  // peers 3 is refused.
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
  // A report without rooms is valid, but rooms that do not decode or do not fit its ports void all
  // of it.
  if (!field(kRooms).empty()) {
    const std::optional<Bytes> encoded = Base64::TryDecode(field(kRooms));
    std::optional<std::vector<protocol::ServiceRooms>> rooms =
        encoded ? protocol::DecodeServiceRooms(*encoded) : std::nullopt;
    if (!rooms || !ListsRoomsWell(*rooms, report.ports)) return std::nullopt;
    report.rooms = std::move(*rooms);
  }
  return report;
}

// Keeps an entry for every service, even if none of its rooms fit. Each room is measured as
// encoded in a list of its own.
std::vector<protocol::ServiceRooms> RoomServers::Trimmed(std::vector<protocol::ServiceRooms> services) {
  std::size_t bytes = 0;
  const auto size = [](const protocol::ListedRoom& room) {
    return protocol::Encode(std::vector{protocol::ServiceRooms{.rooms = {room}}}).size();
  };
  std::vector<protocol::ServiceRooms> kept;
  for (const protocol::ServiceRooms& service : services) {
    kept.push_back({.host = service.host, .port = service.port});
  }
  for (const bool withPlaces : {true, false}) {
    for (std::size_t each = 0; each < services.size(); ++each) {
      for (protocol::ListedRoom& room : services[each].rooms) {
        const protocol::RoomDescription& listed = room.room;
        if ((listed.open && listed.playerCount < listed.maxPlayers) != withPlaces) continue;
        bytes += size(room);
        // The first room that does not fit ends it all, even if a smaller one follows: after 250
        // KiB, a room of 10 KiB makes 260, over the 256 allowed.
        if (bytes > kMostReportedRoomBytes) return kept;
        kept[each].rooms.push_back(std::move(room));
      }
    }
  }
  return kept;
}

std::string RoomServers::SealAnswer(const Answer& answer, std::int64_t stamp, ByteView secret) {
  const std::string rooms = Base64::Encode(protocol::Encode(answer.rooms));
  // The stamp is sealed but not sent, so the receiver must supply the one from its own report. The
  // opening words differ from those of a report, so one seal cannot pass for the other.
  const std::string text =
      fmt::format("room directory:{}:{}:{}{}:{}", stamp, answer.host.size(), answer.host, rooms.size(), rooms);
  return JsonValue(JsonObject{{kStatus, "ok"},
                              {kHost, answer.host},
                              {kRooms, rooms},
                              {kSeal, Hex::Encode(Crypto::HmacSha256(secret, text))}})
      .ToString();
}

std::optional<RoomServers::Answer> RoomServers::OpenAnswer(std::string_view text, std::int64_t stamp, ByteView secret) {
  const std::optional<JsonValue> parsed = JsonValue::Parse(text);
  if (secret.empty() || !parsed || !parsed->IsObject()) return std::nullopt;
  const std::string host = parsed->Get(kHost).ToText();
  const std::string rooms = parsed->Get(kRooms).ToText();
  // Must match the text in SealAnswer character for character, or no answer opens.
  const std::string sealed = fmt::format("room directory:{}:{}:{}{}:{}", stamp, host.size(), host, rooms.size(), rooms);
  if (!Crypto::ConstantTimeEquals(Hex::Encode(Crypto::HmacSha256(secret, sealed)), parsed->Get(kSeal).ToText())) {
    return std::nullopt;
  }
  const std::optional<Bytes> encoded = Base64::TryDecode(rooms);
  std::optional<std::vector<protocol::ServiceRooms>> services =
      encoded ? protocol::DecodeServiceRooms(*encoded) : std::nullopt;
  if (!services) return std::nullopt;
  return Answer{host, std::move(*services)};
}

Bytes RoomServers::TicketKey(ByteView secret) {
  // A key derived for tickets alone, so that reports and tickets are not signed with the same one.
  return Crypto::HmacSha256(secret, std::string_view("room tickets"));
}

void RoomServers::AddLocal(std::uint16_t port, int capacity, std::function<int()> peers) {
  const std::lock_guard lock(mutex_);
  // The callback runs later in Spare with mutex_ held, so it must not call back into this object.
  local_.push_back({.address = {"", port}, .capacity = capacity, .count = std::move(peers)});
}

bool RoomServers::InTime(std::int64_t stamp, std::int64_t unixMilliseconds) {
  // Holds for stamps ahead or behind alike: 60,000 milliseconds off passes, 60,001 does not.
  return std::abs(stamp - unixMilliseconds) <= kStampLeewayMilliseconds;
}

void RoomServers::Take(const std::vector<Heard>& servers) {
  const std::lock_guard lock(mutex_);
  // Built aside so that the old entries can still be read; servers not in the list are dropped at
  // the end.
  std::map<std::string, Remote> taken;
  for (const Heard& heard : servers) {
    const Report& report = heard.report;
    Remote& remote = taken[report.id];
    remote.heardAt = heard.heardAt;
    remote.order = heard.since;
    const auto known = remote_.find(report.id);
    for (size_t each = 0; each < report.ports.size() && each < report.peers.size(); ++each) {
      Service service{
          .address = {report.host, report.ports[each]}, .capacity = report.capacity, .peers = report.peers[each]};
      // What was given since the last report may not have connected yet.
      if (known != remote_.end()) {
        for (const Service& was : known->second.services) {
          // Matched by host and port, so a service whose address changed starts with nothing
          // pending.
          if (was.address == service.address) service.pending = was.pending;
        }
      }
      remote.services.push_back(std::move(service));
    }
  }
  remote_ = std::move(taken);
}

// Drops matches given over 10 seconds ago or marked later than now, then counts the places. A
// capacity of 100 with 97 peers and 2 pending leaves 1; the result goes below zero when the
// service is overfull.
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
  // Pointers, so that changes to pending reach the stored services; nothing is added or removed
  // while they are in use.
  std::vector<Service*> services;
  for (Service& service : local_) {
    services.push_back(&service);
  }
  std::vector<Remote*> remotes;
  for (auto& [id, remote] : remote_) {
    remotes.push_back(&remote);
  }
  std::ranges::stable_sort(remotes, {}, &Remote::order);
  for (Remote* remote : remotes) {
    for (Service& service : remote->services) {
      services.push_back(&service);
    }
  }
  // A game connected to its service is among its peers already, and no longer one of the matches on the way there.
  for (Service* service : services) {
    if (!current || service->address != *current) continue;
    if (!service->pending.empty()) service->pending.erase(service->pending.begin());
    // Zero is enough here, as the game already has its place: with 100 of 100 connected it stays,
    // while a new match needs at least one free.
    if (Spare(*service, now) >= 0) return service->address;
  }
  for (Service* service : services) {
    if (Spare(*service, now) <= 0) continue;
    // Takes the place at once, so the next call sees one fewer before any report does.
    service->pending.push_back(now);
    return service->address;
  }
  return std::nullopt;
}

int RoomServers::remoteServers(double now) {
  const std::lock_guard lock(mutex_);
  Forget(now);
  // Silent servers can stay in the map with no services until the next Take, so only those with
  // some are counted.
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

// The pending matches go with the services, so a server that Take then brings back starts with
// none.
void RoomServers::Forget(double now) {
  for (auto& [id, remote] : remote_) {
    if (now - remote.heardAt > kSilenceSeconds) remote.services.clear();
  }
}

}  // namespace quenzo::server
