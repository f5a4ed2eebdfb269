#include "server/rooms/room_servers.h"

#include <gtest/gtest.h>

#include "protocol/realtime/codec.h"

namespace quenzo::server {
namespace {

using Address = RoomServers::Address;

const Bytes kSecret = {'s', 'h', 'a', 'r', 'e', 'd', ' ', 's', 'e', 'c', 'r', 'e', 't'};
constexpr std::int64_t kClock = 1'800'000'000'000;

RoomServers::Report ReportOf(std::string id, std::vector<int> peers, int capacity, std::int64_t stamp = kClock) {
  std::vector<std::uint16_t> ports;
  for (size_t each = 0; each < peers.size(); ++each) {
    ports.push_back(static_cast<std::uint16_t>(6000 + each));
  }
  return {.id = id, .host = "10.0.0." + id, .ports = ports, .peers = peers, .capacity = capacity, .stamp = stamp};
}

std::map<std::string, std::string, std::less<>> Fields(const RoomServers::Report& report, ByteView secret = kSecret) {
  const auto sealed = RoomServers::Seal(report, secret);
  return {sealed.begin(), sealed.end()};
}

protocol::ListedRoom Listed(std::string name, int players = 1, int places = 10) {
  return {.gameVersion = "12.0", .room = {.name = std::move(name), .playerCount = players, .maxPlayers = places}};
}

TEST(RoomServers, AReportOpensOnlyWithItsSecretAndUnchanged) {
  RoomServers::Report report = ReportOf("7", {3, 0}, 1000);
  report.rooms = {{.port = 6001, .rooms = {Listed("Yard", 3)}}};
  const std::optional<RoomServers::Report> opened = RoomServers::Open(Fields(report), kSecret);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->id, "7");
  EXPECT_EQ(opened->host, "10.0.0.7");
  EXPECT_EQ(opened->ports, (std::vector<std::uint16_t>{6000, 6001}));
  EXPECT_EQ(opened->peers, (std::vector<int>{3, 0}));
  EXPECT_EQ(opened->capacity, 1000);
  EXPECT_EQ(opened->stamp, kClock);
  ASSERT_EQ(opened->rooms.size(), 1u);
  EXPECT_EQ(opened->rooms[0].port, 6001);
  ASSERT_EQ(opened->rooms[0].rooms.size(), 1u);
  EXPECT_EQ(opened->rooms[0].rooms[0].room.name, "Yard");
  EXPECT_EQ(opened->rooms[0].rooms[0].room.playerCount, 3);

  EXPECT_FALSE(RoomServers::Open(Fields(report, Bytes{'o', 't', 'h', 'e', 'r'}), kSecret));
  EXPECT_FALSE(RoomServers::Open(Fields(report), {}));
  for (const char* field : {"id", "host", "ports", "peers", "capacity", "stamp", "rooms", "seal"}) {
    auto changed = Fields(report);
    changed[field] += "1";
    EXPECT_FALSE(RoomServers::Open(changed, kSecret)) << field;
    changed.erase(field);
    EXPECT_FALSE(RoomServers::Open(changed, kSecret)) << field;
  }
  // Sealed, but not a report that can be used.
  for (RoomServers::Report bad : {ReportOf("", {1}, 10), ReportOf("1", {}, 10), ReportOf("1", {1}, 0)}) {
    EXPECT_FALSE(RoomServers::Open(Fields(bad), kSecret));
  }
  auto fewerPeers = ReportOf("1", {1, 2}, 10);
  fewerPeers.peers = {1};
  EXPECT_FALSE(RoomServers::Open(Fields(fewerPeers), kSecret));
  // Rooms of a port that the server does not have, of one port twice, or that no lobby could list.
  const std::vector<std::vector<protocol::ServiceRooms>> badRooms = {
      {{.port = 7000, .rooms = {Listed("Yard")}}},
      {{.port = 6000, .rooms = {Listed("Yard")}}, {.port = 6000}},
      {{.port = 6000, .rooms = {Listed(std::string(protocol::kMaxNameBytes + 1, 'x'))}}},
      {{.port = 6000, .rooms = {Listed("Yard", 11, 10)}}},
  };
  for (const std::vector<protocol::ServiceRooms>& rooms : badRooms) {
    RoomServers::Report bad = ReportOf("1", {1}, 10);
    bad.rooms = rooms;
    EXPECT_FALSE(RoomServers::Open(Fields(bad), kSecret));
  }
}

// The back-end's answer tells a room server where it is reached and what the other services hold; it is taken only
// under the shared secret, unchanged, and as the answer to the report it was given for.
TEST(RoomServers, TheBackEndsAnswerOpensOnlyWithTheSecretForItsReport) {
  const RoomServers::Answer answer{
      .host = "10.0.0.7",
      .rooms = {{.host = "", .port = 5055, .rooms = {Listed("Yard")}}, {.host = "10.0.0.8", .port = 6000}}};
  const std::string sealed = RoomServers::SealAnswer(answer, kClock, kSecret);
  const std::optional<RoomServers::Answer> opened = RoomServers::OpenAnswer(sealed, kClock, kSecret);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->host, "10.0.0.7");
  ASSERT_EQ(opened->rooms.size(), 2u);
  EXPECT_EQ(opened->rooms[0].rooms.at(0).room.name, "Yard");
  EXPECT_EQ(opened->rooms[1].host, "10.0.0.8");

  EXPECT_FALSE(RoomServers::OpenAnswer(sealed, kClock + 1, kSecret)) << "an answer to another report";
  EXPECT_FALSE(RoomServers::OpenAnswer(sealed, kClock, Bytes{'o', 't', 'h', 'e', 'r'}));
  EXPECT_FALSE(RoomServers::OpenAnswer(sealed, kClock, {}));
  EXPECT_FALSE(RoomServers::OpenAnswer("ok", kClock, kSecret));
  std::string changed = sealed;
  changed.replace(changed.find("10.0.0.7"), 8, "10.6.6.6");
  EXPECT_FALSE(RoomServers::OpenAnswer(changed, kClock, kSecret));
}

// A report carries rooms up to a bound: those that a player could still join first, each service's oldest first.
TEST(RoomServers, AReportKeepsTheRoomsWithPlacesFirstWithinItsBound) {
  std::vector<protocol::ServiceRooms> services(2);
  services[0].port = 6000;
  services[1].port = 6001;
  for (int each = 0; each < 20'000; ++each) {
    services[each % 2].rooms.push_back(Listed(fmt::format("{:0>40}", each), each % 4 == 0 ? 10 : 3));
  }
  const std::vector<protocol::ServiceRooms> kept = RoomServers::Trimmed(services);
  EXPECT_LE(protocol::Encode(kept).size(), RoomServers::kMostReportedRoomBytes + 64);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].port, 6000);
  size_t count = 0;
  for (const protocol::ServiceRooms& service : kept) {
    count += service.rooms.size();
    for (const protocol::ListedRoom& room : service.rooms) {
      EXPECT_LT(room.room.playerCount, room.room.maxPlayers) << room.room.name;
    }
  }
  EXPECT_GT(count, 1000u);
  EXPECT_EQ(kept[0].rooms.front().room.name, fmt::format("{:0>40}", 2)) << "the oldest with places";
  services.resize(1);
  services[0].rooms.resize(10);
  EXPECT_EQ(RoomServers::Trimmed(services)[0].rooms.size(), 10u) << "a few rooms are all kept, the full ones last";
}

TEST(RoomServers, TakesReportsWithinTheClocksLeewayAndForgetsASilentServer) {
  const std::int64_t leeway = RoomServers::kStampLeewayMilliseconds;
  for (const std::int64_t stamp : {kClock - leeway, kClock, kClock + leeway}) {
    EXPECT_TRUE(RoomServers::InTime(stamp, kClock)) << stamp - kClock;
  }
  for (const std::int64_t stamp : {kClock - leeway - 1, kClock + leeway + 1}) {
    EXPECT_FALSE(RoomServers::InTime(stamp, kClock)) << stamp - kClock;
  }
  RoomServers servers;
  servers.Take({{ReportOf("1", {0}, 10), 0, 1}, {ReportOf("2", {3}, 10), 1, 2}});
  EXPECT_EQ(servers.remoteServers(1), 2);
  EXPECT_EQ(servers.remotePeers(1), 3);
  const double silent = RoomServers::kSilenceSeconds + 0.1;
  EXPECT_EQ(servers.remoteServers(silent), 1) << "the one heard first is silent first";
  EXPECT_EQ(servers.Assign(std::nullopt, silent), (Address{"10.0.0.2", 6000}));
  servers.Take({});
  EXPECT_EQ(servers.remoteServers(silent), 0) << "the store holds none";
  EXPECT_FALSE(servers.Assign(std::nullopt, silent));
}

// Matches fill the first service with room before the next, the back-end's own first; a match given counts until the
// reports could have counted it, and a game keeps the service it is connected to.
TEST(RoomServers, GivesTheFirstServiceWithRoomAndKeepsTheOneAGameIsOn) {
  RoomServers servers;
  int ownPeers = 2;
  servers.AddLocal(5055, 3, [&] { return ownPeers; });
  servers.Take({{ReportOf("1", {1, 0}, 2), 0, 1}, {ReportOf("2", {0}, 5), 0, 2}});

  std::vector<Address> given;
  for (int match = 0; match < 5; ++match) {
    given.push_back(servers.Assign(std::nullopt, 1).value_or(Address{"none", 0}));
  }
  EXPECT_EQ(given, (std::vector<Address>{
                       {"", 5055}, {"10.0.0.1", 6000}, {"10.0.0.1", 6001}, {"10.0.0.1", 6001}, {"10.0.0.2", 6000}}));

  // Once its matches have had time to connect, a service that reports room takes new ones again.
  const double later = 1 + RoomServers::kPendingSeconds + 0.1;
  ownPeers = 3;
  servers.Take(
      {{ReportOf("1", {2, 0}, 2, kClock + 1), later - 0.1, 1}, {ReportOf("2", {0}, 5, kClock + 1), later - 0.1, 2}});
  EXPECT_EQ(servers.Assign(std::nullopt, later), (Address{"10.0.0.1", 6001}));
  // A game on a full service keeps it; one on a service no longer heard, or over full, is given another.
  EXPECT_EQ(servers.Assign(Address{"", 5055}, later), (Address{"", 5055}));
  ownPeers = 4;
  EXPECT_EQ(servers.Assign(Address{"", 5055}, later), (Address{"10.0.0.1", 6001}));
  EXPECT_EQ(servers.Assign(Address{"10.0.0.9", 6000}, later), (Address{"10.0.0.2", 6000}));
}

}  // namespace
}  // namespace quenzo::server
