// A server that strangers reach, tried as one of them would, from an address of its own (127.0.0.2) beside a good
// client (127.0.0.1). Every attack is bounded in count and time and stays on this machine.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/crypto.h"
#include "protocol/realtime/codec.h"
#include "protocol/realtime/transport.h"
#include "server/backend/players/accounts.h"
#include "server/room_ticket.h"
#include "server/rooms/matchmaker.h"
#include "server/server.h"
#include "support/signed_requests.h"

namespace quenzo::server {
namespace {

using namespace std::chrono_literals;
using protocol::Transport;
using protocol::TransportEvent;
using SteadyClock = std::chrono::steady_clock;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENZO_SANITIZED 1
#endif
#endif

#ifdef QUENZO_SANITIZED
// Under the sanitizers the server is several times slower, so the floods are smaller and its answers may take longer;
// and they hold freed memory back, so that resident memory tells nothing.
constexpr int kSlowdown = 4;
constexpr bool kResidentMemoryCounts = false;
#else
constexpr int kSlowdown = 1;
constexpr bool kResidentMemoryCounts = true;
#endif
// The longest that a good client may wait for each of its answers beside a flood.
constexpr double kAnswerSeconds = 1.0 * kSlowdown;

constexpr char kStranger[] = "127.0.0.2";
constexpr char kSigningKey[] = "abuse key";
constexpr char kVersion[] = "0:1.0";

// An action signed by `account`, as its game would send it from `address`.
Request SignedAction(RequestSigner& signer, Backend& backend, const std::string& account, const char* action,
                     protocol::FormFields fields, const char* address = "127.0.0.1") {
  fields.insert({{protocol::kActionField, action}, {protocol::kVersionField, kVersion}});
  Request request = signer.Sign(account, std::move(fields), protocol::kActionPath, backend.Now().ToUnixSeconds());
  request.address = address;
  return request;
}

Server::Options Options(const TemporaryFolder& data) {
  return {.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .signingKey = kSigningKey};
}

// A connection from the stranger's address, or another, that has sent `opening`.
int OpenConnection(int port, std::string_view opening, const char* address = kStranger) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{.sin_family = AF_INET};
  inet_pton(AF_INET, address, &from.sin_addr);
  bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from);
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  if (connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
    send(socket, opening.data(), opening.size(), MSG_NOSIGNAL);
  }
  return socket;
}

// A connection that begins a request and never finishes it.
int OpenSlowConnection(int port) {
  return OpenConnection(port, "POST /action HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\na");
}

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Connects, says hello, with the back-end's ticket if it has one, and makes a room; answers whether it got in.
bool JoinARoom(int port, const std::string& ticket = "") {
  const auto transport = Transport::Connect("127.0.0.1", static_cast<uint16_t>(port), "127.0.0.1");
  const auto giveUp = SteadyClock::now() + 3s * kSlowdown;

  while (SteadyClock::now() < giveUp) {
    for (TransportEvent& event : transport->Poll()) {
      if (event.kind == TransportEvent::Kind::Connected) {
        transport->Send(Transport::kServer, protocol::Hello{.gameVersion = "1", .ticket = ticket});
        transport->Send(Transport::kServer, protocol::CreateRoom{.room = {.name = "Good"}});
      }
      if (event.kind == TransportEvent::Kind::Received && std::holds_alternative<protocol::JoinedRoom>(event.message)) {
        return true;
      }
    }
    transport->Flush();
    transport->Wait(0.005);
  }
  return false;
}

// The floods below hold thousands of descriptors, in the test's process beside the server's.
void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// One of many addresses of the loopback network, away from the good client's and the stranger's.
std::string FloodAddress(int index) {
  return fmt::format("127.1.{}.{}", index / 250, index % 250 + 1);
}

// What the process holds in memory, in megabytes.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// A good client's three needs, each timed: the health, a signed request and a room join.
struct GoodClientTimes {
  double health = 0;
  double signedRequest = 0;
  double join = 0;
};

GoodClientTimes ServeAGoodClient(Server& server, const char* what) {
  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  Id id = 0;
  backend.With([&](Call& call) { id = CreateAccount(call, fmt::format("good {}", what)); });
  const std::string account = std::to_string(id);
  signer.Bind(backend, account);
  GoodClientTimes times;

  httplib::Client good("127.0.0.1", server.httpPort());
  good.set_connection_timeout(3 * kSlowdown);
  good.set_read_timeout(3 * kSlowdown);
  auto asked = SteadyClock::now();
  const httplib::Result health = good.Get(protocol::kHealthPath);
  times.health = SecondsSince(asked);
  EXPECT_TRUE(health && health->status == 200) << what;

  const Request request = SignedAction(signer, backend, account, protocol::action::kRecords,
                                       {{protocol::key::kId, account}, {protocol::key::kIds, "[]"}});
  asked = SteadyClock::now();
  const httplib::Result answered =
      good.Post(protocol::kActionPath, RequestSigner::Encode({request.fields.begin(), request.fields.end()}),
                "application/x-www-form-urlencoded");
  times.signedRequest = SecondsSince(asked);
  EXPECT_TRUE(answered && answered->status == 200 && answered->body != protocol::kFailureReply) << what;

  asked = SteadyClock::now();
  EXPECT_TRUE(JoinARoom(server.roomPort())) << what;
  times.join = SecondsSince(asked);
  fmt::print("{}: the good client's health in {:.1f} ms, signed request in {:.1f} ms, room join in {:.1f} ms\n", what,
             times.health * 1000, times.signedRequest * 1000, times.join * 1000);
  EXPECT_LT(times.health, kAnswerSeconds) << what;
  EXPECT_LT(times.signedRequest, kAnswerSeconds) << what;
  EXPECT_LT(times.join, kAnswerSeconds) << what;
  return times;
}

// Whether the server still keeps a connection open: it has neither closed it nor answered.
bool StillOpen(int socket) {
  std::array<char, 256> reply{};
  const ssize_t read = recv(socket, reply.data(), reply.size(), MSG_DONTWAIT);
  return read < 0 && errno == EAGAIN;
}

void CloseAll(std::vector<int>& sockets) {
  for (const int socket : sockets)
    close(socket);
  sockets.clear();
}

TEST(ServerAbuse, AGoodClientIsServedBesideSlowConnectionsAndHalfOpenConnects) {
  const TemporaryFolder data;
  const Server server(Options(data));

  std::vector<int> slow;
  for (int i = 0; i < 200; ++i)
    slow.push_back(OpenSlowConnection(server.httpPort()));

  // ENet's own connects, never finished: the client end is never serviced again.
  ENetAddress local{.host = ENET_HOST_ANY, .port = 0};
  enet_address_set_host_ip(&local, kStranger);
  ENetHost* halfOpen = enet_host_create(&local, 2000, 1, 0, 0);
  ASSERT_NE(halfOpen, nullptr);
  ENetAddress room{.host = ENET_HOST_ANY, .port = static_cast<enet_uint16>(server.roomPort())};
  enet_address_set_host_ip(&room, "127.0.0.1");
  for (int i = 0; i < 2000; ++i) {
    enet_host_connect(halfOpen, &room, 1, 0);
    if (i % 100 == 99) enet_host_flush(halfOpen);
  }
  enet_host_flush(halfOpen);
  std::this_thread::sleep_for(200ms);

  httplib::Client good("127.0.0.1", server.httpPort());
  const auto asked = SteadyClock::now();
  const httplib::Result health = good.Get(protocol::kHealthPath);
  EXPECT_LT(SecondsSince(asked), kAnswerSeconds);
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);

  const auto joining = SteadyClock::now();
  EXPECT_TRUE(JoinARoom(server.roomPort()));
  EXPECT_LT(SecondsSince(joining), kAnswerSeconds);

  // The stranger holds no more than his share of connections, and those served are let go once their time is up.
  std::this_thread::sleep_for(std::chrono::duration<double>(HttpListener::kRequestSeconds + 0.5));
  int stillOpen = 0;
  for (const int socket : slow) {
    std::array<char, 256> reply{};
    const ssize_t read = recv(socket, reply.data(), reply.size(), MSG_DONTWAIT);
    if (read < 0 && errno == EAGAIN) ++stillOpen;
    close(socket);
  }
  EXPECT_LE(stillOpen, HttpListener::kOpenPerAddress - HttpListener::kServedPerAddress);
  enet_host_destroy(halfOpen);
}

// Connects that are begun and never finished fill a listening end, and are let go within two seconds, so that the
// places are free again for others long before the connects would have timed out.
TEST(ServerAbuse, UnfinishedConnectsAreLetGoWithinTwoSeconds) {
  constexpr int kPlaces = 4;
  const auto listening = Transport::Listen("127.0.0.1", 0, kPlaces);
  ENetAddress local{.host = ENET_HOST_ANY, .port = 0};
  enet_address_set_host_ip(&local, kStranger);
  ENetHost* halfOpen = enet_host_create(&local, kPlaces, 1, 0, 0);
  ASSERT_NE(halfOpen, nullptr);
  ENetAddress to{.host = ENET_HOST_ANY, .port = listening->port()};
  enet_address_set_host_ip(&to, "127.0.0.1");
  for (int i = 0; i < kPlaces; ++i)
    enet_host_connect(halfOpen, &to, 1, 0);
  enet_host_flush(halfOpen);

  const auto connects = [&](std::chrono::duration<double> within) {
    const auto client = Transport::Connect("127.0.0.1", listening->port(), "127.0.0.3");
    const auto giveUp = SteadyClock::now() + within;
    while (SteadyClock::now() < giveUp) {
      listening->Poll();
      listening->Flush();
      for (const TransportEvent& event : client->Poll()) {
        if (event.kind == TransportEvent::Kind::Connected) return true;
      }
      client->Flush();
      client->Wait(0.005);
    }
    return false;
  };
  const auto begun = SteadyClock::now();
  EXPECT_FALSE(connects(0.5s)) << "the unfinished connects hold every place";
  EXPECT_TRUE(connects(2.5s));
  EXPECT_LT(SecondsSince(begun), 3.0);
  enet_host_destroy(halfOpen);
}

// Connects begun and never finished, from 80 addresses at their bound of 32 each and begun again as fast as they are
// let go, more than the 1,000 places of a room service: they hold only the places kept for unfinished connects, so a
// player with his ticket joins the service within a second beside them; and while the service turns connects away,
// the back-end gives its new matches to another.
TEST(ServerAbuse, HalfOpenConnectsFromEightyAddressesLeaveATicketedJoinAndSendNewMatchesElsewhere) {
  RaiseDescriptorLimit();
  const TemporaryFolder data;
  Server::Options options = Options(data);
  options.roomServices = 2;
  Server server(options);
  const std::vector<std::uint16_t> ports = server.roomPorts();
  ASSERT_EQ(ports.size(), 2u);

  constexpr int kAddresses = 80;
  std::vector<ENetHost*> hosts;
  for (int i = 0; i < kAddresses; ++i) {
    ENetAddress local{.host = ENET_HOST_ANY, .port = 0};
    enet_address_set_host_ip(&local, FloodAddress(i).c_str());
    hosts.push_back(enet_host_create(&local, Transport::kPeersPerAddress, 1, 0, 0));
    ASSERT_NE(hosts.back(), nullptr);
  }
  ENetAddress jammed{.host = ENET_HOST_ANY, .port = ports[0]};
  enet_address_set_host_ip(&jammed, "127.0.0.1");
  std::atomic<int> rounds = 0;
  std::jthread flood([&](const std::stop_token& stop) {
    const auto ends = SteadyClock::now() + 15s;
    while (!stop.stop_requested() && SteadyClock::now() < ends) {
      for (ENetHost* host : hosts) {
        for (std::size_t each = 0; each < host->peerCount; ++each)
          enet_peer_reset(&host->peers[each]);
        for (int each = 0; each < Transport::kPeersPerAddress; ++each)
          enet_host_connect(host, &jammed, 1, 0);
        enet_host_flush(host);
      }
      ++rounds;
      std::this_thread::sleep_for(100ms);
    }
  });
  const auto jamming = SteadyClock::now();
  while ((!server.roomServices()[0]->load().jammed || rounds < 3) && SteadyClock::now() < jamming + 10s)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(server.roomServices()[0]->load().jammed) << "the flood was not felt in " << rounds << " rounds";

  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  Id id = 0;
  backend.With([&](Call& call) { id = CreateAccount(call, "player beside the flood"); });
  const std::string account = std::to_string(id);
  signer.Bind(backend, account);
  const Reply reply = backend.Handle(
      SignedAction(signer, backend, account, protocol::action::kRoomTicket, {{protocol::key::kId, account}}));
  const JsonValue given = JsonValue::Parse(reply.body).value_or(JsonValue());
  EXPECT_EQ(given.Get(protocol::key::kRoomPort), JsonValue(ports[1])) << "a new match is sent to the jammed service";

  const auto asked = SteadyClock::now();
  EXPECT_TRUE(JoinARoom(ports[0], given.Get(protocol::key::kTicket).ToText()));
  const double joined = SecondsSince(asked);
  fmt::print("{} rounds of {} half-open connects from {} addresses: a ticketed join in {:.1f} ms\n", rounds.load(),
             kAddresses * Transport::kPeersPerAddress, kAddresses, joined * 1000);
  EXPECT_LT(joined, kAnswerSeconds);
  flood.request_stop();
  flood.join();
  for (ENetHost* host : hosts)
    enet_host_destroy(host);
}

// Players who greet a room service without a valid ticket are nobody in particular, and take half its places at most:
// beyond that they are turned away, while players with their ticket still come in until every place is taken.
TEST(ServerAbuse, PlayersWithoutATicketTakeHalfTheServicesPlacesAtMost) {
  constexpr std::int64_t kNow = 1'000'000;
  const Bytes key = Crypto::RandomBytes(32);
  std::map<int, std::vector<protocol::Message>> heard;
  Matchmaker matchmaker([&](int client, const protocol::Message& message) { heard[client].push_back(message); }, key,
                        [] { return kNow; });
  constexpr int kPlaces = 4;
  int taken = 0;
  matchmaker.LetIn(
      [&](int) {
        if (taken == kPlaces) return false;
        ++taken;
        return true;
      },
      kPlaces / 2);
  const auto greet = [&](int client, bool ticketed) {
    matchmaker.Add(client);
    return matchmaker.Handle(
        client, protocol::Hello{.ticket = ticketed ? IssueRoomTicket(key, std::to_string(client), kNow + 60) : ""});
  };
  const auto turnedAway = [&](int client) {
    return !heard[client].empty() && std::holds_alternative<protocol::Refused>(heard[client].back());
  };
  EXPECT_TRUE(greet(1, false));
  EXPECT_TRUE(greet(2, false));
  EXPECT_FALSE(greet(3, false));
  EXPECT_TRUE(turnedAway(3));
  EXPECT_TRUE(greet(4, true));
  EXPECT_TRUE(greet(5, true));
  EXPECT_FALSE(greet(6, true)) << "every place is taken";
  EXPECT_TRUE(turnedAway(6));
  matchmaker.Remove(1);
  --taken;
  EXPECT_TRUE(greet(7, false)) << "a ticketless player's place is free again";
}

// A room of three on the service's matchmaker, with what each member hears.
struct RoomOfThree {
  std::map<int, std::vector<protocol::Message>> heard;
  Matchmaker matchmaker{[this](int client, const protocol::Message& message) { heard[client].push_back(message); }};

  explicit RoomOfThree(const protocol::CreateRoom& request) {
    for (int client = 1; client <= 3; ++client) {
      matchmaker.Add(client);
      matchmaker.Handle(client, protocol::Hello{});
      if (client == 1) {
        matchmaker.Handle(client, request);
      } else {
        matchmaker.Handle(client, protocol::JoinRoom{.name = request.room.name});
      }
    }
    heard.clear();
  }

  // The properties that the room's listing holds.
  protocol::Properties Held() const { return matchmaker.Listings().at(0).room.customProperties; }
  // The last change of properties that `client` heard.
  std::optional<protocol::SetRoomProperties> LastChange(int client) {
    for (auto message = heard[client].rbegin(); message != heard[client].rend(); ++message) {
      if (const auto* change = std::get_if<protocol::SetRoomProperties>(&*message)) return *change;
    }
    return std::nullopt;
  }
};

// Only the master changes the room's properties, but for those that its creator shares with every member (the match's
// clock); a member's write of any other is set right on his side by what the room holds. When the master leaves, the
// one who takes his place may change them all.
TEST(ServerAbuse, OnlyTheMasterChangesTheRoomsPropertiesButThoseSharedWithAll) {
  Clock::Simulate(DateTime::UtcNow());
  protocol::CreateRoom request{.room = {.name = "Owned", .maxPlayers = 10}, .listedKeys = {"map", "endTime", "bonus"}};
  request.room.customProperties = {{"map", 3}, {"endTime", 10.0}, {"bonus", 0}};
  request.sharedKeys = {"endTime"};
  RoomOfThree room(request);
  using protocol::Properties;
  using protocol::SetRoomProperties;

  EXPECT_TRUE(room.matchmaker.Handle(2, SetRoomProperties{.properties = {{"map", 7}, {"endTime", 20.0}}}));
  EXPECT_EQ(room.Held(), (Properties{{"map", 3}, {"endTime", 20.0}, {"bonus", 0}}));
  ASSERT_TRUE(room.LastChange(3));
  EXPECT_EQ(room.LastChange(3)->properties, (Properties{{"endTime", 20.0}})) << "the others hear the shared part only";
  ASSERT_TRUE(room.LastChange(2));
  EXPECT_EQ(room.LastChange(2)->properties, (Properties{{"endTime", 20.0}}));
  const auto setRight = std::ranges::find_if(room.heard[2], [](const protocol::Message& message) {
    const auto* change = std::get_if<SetRoomProperties>(&message);
    return change && change->properties.contains("map");
  });
  ASSERT_NE(setRight, room.heard[2].end()) << "the writer is told what the room holds";
  EXPECT_EQ(std::get<SetRoomProperties>(*setRight).properties, (Properties{{"map", 3}}));
  EXPECT_EQ(std::get<SetRoomProperties>(*setRight).sender, 2);

  EXPECT_TRUE(room.matchmaker.Handle(1, SetRoomProperties{.properties = {{"bonus", 480}}}));
  EXPECT_EQ(room.Held().at("bonus"), protocol::Value(480));
  room.matchmaker.Remove(1);
  EXPECT_TRUE(room.matchmaker.Handle(3, SetRoomProperties{.properties = {{"bonus", 960}}}));
  EXPECT_EQ(room.Held().at("bonus"), protocol::Value(480)) << "the master is the member here longest";
  EXPECT_TRUE(room.matchmaker.Handle(2, SetRoomProperties{.properties = {{"bonus", 960}, {"map", 4}}}));
  EXPECT_EQ(room.Held(), (Properties{{"map", 4}, {"endTime", 20.0}, {"bonus", 960}}));
}

// A member who sends the others of his room more than any match does is dropped: one message far larger than a match
// sends, or a stream of them beyond the room's allowance, while a match's traffic is never held back.
TEST(ServerAbuse, AMemberWhoRelaysMoreThanAMatchSendsIsDropped) {
  Clock::Simulate(DateTime::UtcNow());
  const protocol::CreateRoom request{.room = {.name = "Loud", .maxPlayers = 10}};
  const auto call = [](std::size_t bytes) {
    return protocol::Call{.view = 2001, .method = "Shout", .arguments = {Bytes(bytes, 0x5a)}};
  };
  {
    RoomOfThree room(request);
    EXPECT_FALSE(room.matchmaker.Handle(2, call(200 * 1024))) << "a call of 200 KB";
    EXPECT_TRUE(room.heard[3].empty());
    EXPECT_TRUE(room.heard[1].empty());
  }
  {
    RoomOfThree room(request);
    // Half a minute of a busy match's sender: a skin as he joins, states ten times a second and calls.
    EXPECT_TRUE(room.matchmaker.Handle(2, call(9 * 1024)));
    for (int tenth = 0; tenth < 300; ++tenth) {
      Clock::Advance(0.1);
      EXPECT_TRUE(room.matchmaker.Handle(
          2, protocol::States{.states = {{2001, {1.0, Vector3(1, 2, 3), Quaternion::identity, 0.5f, 7}}}}));
      EXPECT_TRUE(room.matchmaker.Handle(2, call(200)));
    }
    // Then 16 KB calls as fast as they come.
    int sent = 0;
    while (sent < 1000 && room.matchmaker.Handle(2, call(16 * 1024))) {
      ++sent;
      Clock::Advance(0.01);
    }
    fmt::print("16 KB calls a hundredth of a second apart: the {}th dropped its sender\n", sent + 1);
    EXPECT_LT(sent, 100);
  }
  {
    // Leaving the room and joining it again between the calls gives him no more.
    RoomOfThree room(request);
    int sent = 0;
    while (sent < 1000 && room.matchmaker.Handle(2, call(16 * 1024))) {
      ++sent;
      EXPECT_TRUE(room.matchmaker.Handle(2, protocol::LeaveRoom{}));
      EXPECT_TRUE(room.matchmaker.Handle(2, protocol::JoinRoom{.name = "Loud"}));
      Clock::Advance(0.01);
    }
    EXPECT_LT(sent, 100);
  }
}

// Idle connections from more addresses than the bound of all open connections takes at the bound of each: the new
// make room by closing the idlest of the most crowded addresses, so a good client gets in, and an address's only
// connection outlasts the flood.
TEST(ServerAbuse, TenThousandIdleConnectionsFromManyAddressesLeaveAGoodClientServed) {
  RaiseDescriptorLimit();
  const TemporaryFolder data;
  Server server(Options(data));
  std::vector<int> idle;
  constexpr int kAddresses = 250;
  const auto flood = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      idle.push_back(OpenConnection(server.httpPort(), "", FloodAddress(i % kAddresses).c_str()));
  };
  // The lone connection comes once the bound is reached, and lives through the rest of the flood: 5,000 more
  // connections, opened well within its five seconds to send its head, even on a slow machine.
  const auto begun = SteadyClock::now();
  flood(0, 5'000);
  const int lone = OpenConnection(server.httpPort(), "", "127.0.0.3");
  flood(5'000, 10'000);
  fmt::print("10,000 idle connections from {} addresses opened in {:.2f} s\n", kAddresses, SecondsSince(begun));
  EXPECT_TRUE(StillOpen(lone)) << "an address's only connection was closed for others";
  // Connects that the server has not taken up yet look open from here: it is given a moment to take them all.
  int kept = 0;
  const auto giveUp = SteadyClock::now() + 3s * kSlowdown;
  do {
    std::this_thread::sleep_for(100ms);
    kept = static_cast<int>(std::ranges::count_if(idle, StillOpen));
  } while (kept > HttpListener::kMostOpen && SteadyClock::now() < giveUp);
  fmt::print("{} of them are still open\n", kept);
  EXPECT_LE(kept, HttpListener::kMostOpen);
  ServeAGoodClient(server, "10,000 idle connections from 250 addresses");
  close(lone);
  CloseAll(idle);
}

// Heads that claim a body and never send it: one larger than a request may be is refused at once, and a chunked one
// that holds the last chunk's bytes inside a chunk is not taken for finished, so neither holds a worker.
TEST(ServerAbuse, HeadsThatClaimABodyTheyNeverSendHoldNoWorker) {
  RaiseDescriptorLimit();
  const TemporaryFolder data;
  Server server(Options(data));
  std::vector<int> large;
  std::vector<int> chunked;
  const auto begun = SteadyClock::now();
  for (int i = 0; i < 200; ++i) {
    const std::string address = FloodAddress(i);
    large.push_back(OpenConnection(
        server.httpPort(), "POST /action HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n", address.c_str()));
    chunked.push_back(OpenConnection(server.httpPort(),
                                     "POST /action HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                     "10\r\n0\r\n\r\nabc",
                                     address.c_str()));
  }
  std::this_thread::sleep_for(200ms);
  ServeAGoodClient(server, "400 heads that claim a body they never send, from 200 addresses");

  // The large ones were told so and let go; the chunked ones wait for the rest of their chunk.
  int refused = 0;
  for (const int socket : large) {
    std::array<char, 256> reply{};
    pollfd watched{socket, POLLIN, 0};
    poll(&watched, 1, 100);
    const ssize_t read = recv(socket, reply.data(), reply.size(), MSG_DONTWAIT);
    if (read > 0 && std::string_view(reply.data(), static_cast<std::size_t>(read)).starts_with("HTTP/1.1 413"))
      ++refused;
  }
  EXPECT_EQ(refused, 200);
  EXPECT_LT(SecondsSince(begun), 2.0);
  EXPECT_EQ(std::ranges::count_if(chunked, StillOpen), 200);
  CloseAll(large);
  CloseAll(chunked);
}

// A chunked body is read as its framing says, whatever its chunks hold, and a framing that is wrong is refused.
TEST(ServerAbuse, AChunkedBodyIsReadChunkByChunk) {
  const TemporaryFolder data;
  const Server server(Options(data));
  const std::string head = fmt::format(
      "POST {} HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n", protocol::path::kPushCheck);
  const struct {
    const char* what;
    std::string request;
    const char* answer;
  } cases[] = {
      {"two chunks", head + "Transfer-Encoding: chunked\r\n\r\n7\r\ndevice=\r\n5;x=y\r\nphone\r\n0\r\n\r\n",
       "HTTP/1.1 200"},
      {"a chunk that holds the last chunk's bytes",
       head + "Transfer-Encoding: chunked\r\n\r\nC\r\ndevice=0\r\n\r\n\r\n0\r\n\r\n", "HTTP/1.1 200"},
      {"a size that is no number", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", "HTTP/1.1 400"},
      {"a chunk longer than its size", head + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n",
       "HTTP/1.1 400"},
      {"both a length and chunks", head + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
       "HTTP/1.1 400"},
      {"two lengths", head + "Content-Length: 3\r\nContent-Length: 30\r\n\r\nabc", "HTTP/1.1 400"},
      {"a body too large that waits to be told to go on",
       head + "Expect: 100-continue\r\nContent-Length: 2000000\r\n\r\n", "HTTP/1.1 413"},
      {"chunks that add up to more than a body may be",
       head + "Transfer-Encoding: chunked\r\n\r\n80000\r\n" + std::string(0x80000, 'a') + "\r\n80001\r\n",
       "HTTP/1.1 413"},
  };
  for (const auto& [what, request, answer] : cases) {
    SCOPED_TRACE(what);
    const int socket = OpenConnection(server.httpPort(), request, "127.0.0.1");
    std::string reply;
    const auto giveUp = SteadyClock::now() + 2s;
    while (reply.find("\r\n\r\n") == std::string::npos && SteadyClock::now() < giveUp) {
      pollfd watched{socket, POLLIN, 0};
      if (poll(&watched, 1, 50) <= 0) continue;
      std::array<char, 4096> chunk{};
      const ssize_t read = recv(socket, chunk.data(), chunk.size(), 0);
      if (read <= 0) break;
      reply.append(chunk.data(), static_cast<std::size_t>(read));
    }
    EXPECT_TRUE(reply.starts_with(answer)) << reply;
    close(socket);
  }

  // A kept connection reads each chunked request's framing anew.
  const int kept = OpenConnection(server.httpPort(), "", "127.0.0.1");
  for (int request = 0; request < 3; ++request) {
    SCOPED_TRACE(request);
    const std::string body = "device=" + std::string(static_cast<std::size_t>(10 * request + 1), 'p');
    const std::string sent = fmt::format("{}Transfer-Encoding: chunked\r\n\r\n7\r\n{}\r\n{:x}\r\n{}\r\n0\r\n\r\n", head,
                                         body.substr(0, 7), body.size() - 7, body.substr(7));
    send(kept, sent.data(), sent.size(), MSG_NOSIGNAL);
    std::string reply;
    const auto giveUp = SteadyClock::now() + 2s;
    while (!reply.ends_with("unknown") && SteadyClock::now() < giveUp) {
      pollfd watched{kept, POLLIN, 0};
      if (poll(&watched, 1, 50) <= 0) continue;
      std::array<char, 4096> chunk{};
      const ssize_t read = recv(kept, chunk.data(), chunk.size(), 0);
      if (read <= 0) break;
      reply.append(chunk.data(), static_cast<std::size_t>(read));
    }
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200") && reply.ends_with("unknown")) << reply;
  }
  close(kept);
}

// The beginnings of chunked bodies of the smallest chunks, 96 KB of each, from hundreds of connections begun again
// ten times a second: each chunk's line is read once, so the thread that reads every arriving connection keeps up
// with them all, and a good client is served beside them.
TEST(ServerAbuse, BodiesOfTheSmallestChunksAreReadOnceAndLeaveAGoodClientServed) {
  RaiseDescriptorLimit();
  const TemporaryFolder data;
  Server server(Options(data));
  std::string opening = fmt::format(
      "POST {} HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Transfer-Encoding: chunked\r\n\r\n",
      protocol::path::kPushCheck);
  while (opening.size() < 96 * 1024)
    opening += "1\r\na\r\n";
  // The sanitizers' checks of each chunk's line would let fewer keep it busy.
  constexpr int kConnections = kSlowdown == 1 ? 400 : 20;
  constexpr int kAddresses = 200;
  std::atomic<int> rounds = 0;
  std::jthread flood([&](const std::stop_token& stop) {
    std::vector<int> sockets;
    while (!stop.stop_requested()) {
      for (int i = 0; i < kConnections && !stop.stop_requested(); ++i)
        sockets.push_back(OpenConnection(server.httpPort(), opening, FloodAddress(i % kAddresses).c_str()));
      std::this_thread::sleep_for(100ms);
      CloseAll(sockets);
      ++rounds;
    }
  });
  std::this_thread::sleep_for(500ms);
  ServeAGoodClient(server, "rounds of connections sending bodies of one-byte chunks");
  flood.request_stop();
  flood.join();
  fmt::print("{} rounds of {} connections from {} addresses sent 96 KB of one-byte chunks each\n", rounds.load(),
             kConnections, kAddresses);
}

// Bodies a byte short of a megabyte, from more connections and addresses than the bounds take: what the unfinished
// requests hold is bounded for the whole server, a good client is served beside them, and the memory goes back.
TEST(ServerAbuse, UnfinishedBodiesHoldBoundedMemoryAndGiveItBack) {
  RaiseDescriptorLimit();
  const TemporaryFolder data;
  Server server(Options(data));
  ServeAGoodClient(server, "before the unfinished bodies");
  const double before = ResidentMegabytes();

  const std::string head =
      fmt::format("POST /action HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", HttpListener::kMaxBodySize);
  const std::string body(HttpListener::kMaxBodySize - 1, 'a');
  struct Sending {
    int socket;
    std::size_t sent;
  };
  std::vector<Sending> sending;
  constexpr int kConnections = 10'000;
  // Eight an address: from more addresses than the server has connections, each its only one, a new address would
  // find none to close for its own.
  constexpr int kAddresses = 1'250;
  const auto begun = SteadyClock::now();
  for (int i = 0; i < kConnections; ++i) {
    const int socket = OpenConnection(server.httpPort(), head, FloodAddress(i % kAddresses).c_str());
    // Little of each body waits in the system's buffers rather than the server's.
    const int buffer = 32 * 1024;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    fcntl(socket, F_SETFL, O_NONBLOCK);
    sending.push_back({socket, 0});
  }
  double most = 0;
  std::size_t sentInAll = 0;
  const auto sendUntil = SteadyClock::now() + 6s;
  while (SteadyClock::now() < sendUntil) {
    bool any = false;
    for (Sending& connection : sending) {
      if (connection.sent == body.size() || connection.socket < 0) continue;
      const ssize_t written = send(connection.socket, body.data() + connection.sent, body.size() - connection.sent,
                                   MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written > 0) {
        connection.sent += static_cast<std::size_t>(written);
        sentInAll += static_cast<std::size_t>(written);
        any = true;
      } else if (written < 0 && errno != EAGAIN) {
        close(connection.socket);
        connection.socket = -1;
      }
    }
    most = std::max(most, ResidentMegabytes());
    if (!any) std::this_thread::sleep_for(20ms);
  }
  fmt::print(
      "{} connections from {} addresses sent {} MB of unfinished bodies in {:.1f} s; the process went from {:.0f} "
      "MB to {:.0f} MB at most\n",
      kConnections, kAddresses, sentInAll / (1024 * 1024), SecondsSince(begun), before, most);
  if (kResidentMemoryCounts) EXPECT_LT(most, 512);
  ServeAGoodClient(server, "10,000 unfinished bodies from 1,250 addresses");

  for (Sending& connection : sending) {
    if (connection.socket >= 0) close(connection.socket);
  }
  // Let go at their deadline, and the memory given back.
  std::this_thread::sleep_for(std::chrono::duration<double>(HttpListener::kRequestSeconds + 1.5));
  const double after = ResidentMegabytes();
  fmt::print("after the connections were let go, {:.0f} MB\n", after);
  if (kResidentMemoryCounts) EXPECT_LT(after, before + 64);
}

// A key-less GET of a few bytes asks for the largest document: it comes compressed, with a marker that spares the
// next ask its bytes, and the bytes an address is sent count against its allowance.
TEST(ServerAbuse, ADocumentComesCompressedWithItsMarkerAndWithinTheAddressAllowance) {
  const TemporaryFolder data;
  Server server(Options(data));
  constexpr char kLargest[] = "/docs/promo/arena_cup_large.png";
  httplib::Client client("127.0.0.1", server.httpPort());
  const httplib::Result picture = client.Get(kLargest);
  ASSERT_TRUE(picture && picture->status == 200);
  fmt::print("{} is {} KB\n", kLargest, picture->body.size() / 1024);
  EXPECT_LT(picture->body.size(), 64u * 1024u);
  EXPECT_TRUE(picture->body.starts_with("\x89PNG"));
  const std::string tag = picture->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  const httplib::Result again = client.Get(kLargest, {{"If-None-Match", tag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  client.set_decompress(false);
  const httplib::Result news = client.Get("/docs/news.json", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(news && news->status == 200);
  EXPECT_EQ(news->get_header_value("Content-Encoding"), "gzip");

  Backend& backend = server.backend();
  std::size_t sent = 0;
  int refusedAt = -1;
  for (int i = 0; i < 100'000 && refusedAt < 0; ++i) {
    const Reply reply = backend.Handle({.method = Method::Get, .path = kLargest, .address = kStranger});
    if (reply.status == 429) refusedAt = i;
    if (reply.status == 200) sent += reply.body.size();
  }
  fmt::print("the stranger was sent {} MB in {} requests before he was refused\n", sent / (1024 * 1024), refusedAt);
  EXPECT_GT(refusedAt, 0);
  // What the allowance gave back while the loop ran is a small part of it.
  EXPECT_LE(sent, static_cast<std::size_t>(Allowances::kDocumentBurstBytes * 1.1));
  EXPECT_EQ(backend.Handle({.method = Method::Get, .path = kLargest, .address = "127.0.0.1"}).status, 200);
}

// Whether the account exists or the signature is wrong, a refusal takes as long: the medians of each, asked in turn.
TEST(ServerAbuse, AnUnknownAccountIsRefusedInTheTimeOfAWrongSignature) {
  const TemporaryFolder data;
  Server server(Options(data));
  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  Id id = 0;
  backend.With([&](Call& call) { id = CreateAccount(call, "known"); });
  const std::string known = std::to_string(id);
  signer.Bind(backend, known);
  const std::string unknown = std::to_string(id + 1000);
  const Ed25519Key wrong = Ed25519Key::Generate();
  const auto timed = [&](const std::string& account) {
    protocol::FormFields fields = {{protocol::kActionField, protocol::action::kRecords},
                                   {protocol::kVersionField, kVersion},
                                   {protocol::key::kId, account},
                                   {protocol::key::kIds, "[]"}};
    fields[protocol::kSignerField] = account;
    Request request = signer.SignWith(wrong, fields, protocol::kActionPath, backend.Now().ToUnixSeconds());
    request.address = kStranger;
    const auto start = SteadyClock::now();
    EXPECT_EQ(backend.Handle(request).body, protocol::kFailureReply);
    return SecondsSince(start);
  };
  std::vector<double> knownTimes;
  std::vector<double> unknownTimes;
  for (int i = 0; i < 400; ++i) {
    knownTimes.push_back(timed(known));
    unknownTimes.push_back(timed(unknown));
  }
  const auto median = [](std::vector<double>& times) {
    std::ranges::nth_element(times, times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2));
    return times[times.size() / 2];
  };
  const double knownMedian = median(knownTimes);
  const double unknownMedian = median(unknownTimes);
  fmt::print("refused at the median in {:.0f} us for a wrong signature, {:.0f} us for an unknown account\n",
             knownMedian * 1e6, unknownMedian * 1e6);
  EXPECT_LT(unknownMedian / knownMedian, 1.25);
  EXPECT_GT(unknownMedian / knownMedian, 0.8);
}

// Slow senders from more addresses than it takes to fill every worker with their share: the request is read whole
// before a worker takes it up, so a good client is served at once.
TEST(ServerAbuse, SlowSendersFromManyAddressesHoldNoWorker) {
  const TemporaryFolder data;
  const Server server(Options(data));
  std::vector<int> slow;
  std::vector<std::string> addresses;
  for (int a = 0; a * HttpListener::kServedPerAddress < 2 * HttpListener::kWorkerThreads; ++a)
    addresses.push_back(fmt::format("127.0.0.{}", 10 + a));
  for (const std::string& address : addresses) {
    for (int i = 0; i < HttpListener::kServedPerAddress; ++i) {
      slow.push_back(OpenConnection(
          server.httpPort(), "POST /action HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\na", address.c_str()));
    }
  }
  std::this_thread::sleep_for(300ms);

  httplib::Client good("127.0.0.1", server.httpPort());
  const auto asked = SteadyClock::now();
  const httplib::Result health = good.Get(protocol::kHealthPath);
  EXPECT_LT(SecondsSince(asked), kAnswerSeconds);
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  for (const int socket : slow)
    close(socket);
}

// A client that waits to be told to go on before it sends its body, as libcurl does with a large form, is told so at
// once, and then answered once.
TEST(ServerAbuse, AClientThatWaitsToSendItsBodyIsToldToGoOn) {
  const TemporaryFolder data;
  const Server server(Options(data));
  const std::string body = "device=phone&padding=" + std::string(2000, 'p');
  const int socket = OpenConnection(server.httpPort(),
                                    fmt::format("POST {} HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                                "Content-Length: {}\r\n\r\n",
                                                protocol::path::kPushCheck, body.size()),
                                    "127.0.0.1");
  const auto receive = [&] {
    std::string reply;
    const auto giveUp = SteadyClock::now() + 2s;
    while (reply.find("\r\n\r\n") == std::string::npos && SteadyClock::now() < giveUp) {
      pollfd watched{socket, POLLIN, 0};
      if (poll(&watched, 1, 50) <= 0) continue;
      std::array<char, 4096> chunk{};
      const ssize_t read = recv(socket, chunk.data(), chunk.size(), 0);
      if (read <= 0) break;
      reply.append(chunk.data(), static_cast<std::size_t>(read));
    }
    return reply;
  };
  const auto asked = SteadyClock::now();
  EXPECT_TRUE(receive().starts_with("HTTP/1.1 100 Continue\r\n\r\n"));
  EXPECT_LT(SecondsSince(asked), 0.5);
  send(socket, body.data(), body.size(), MSG_NOSIGNAL);
  std::string reply = receive();
  std::this_thread::sleep_for(100ms);
  std::array<char, 4096> rest{};
  const ssize_t more = recv(socket, rest.data(), rest.size(), MSG_DONTWAIT);
  if (more > 0) reply.append(rest.data(), static_cast<std::size_t>(more));
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
  EXPECT_TRUE(reply.ends_with("unknown")) << reply;
  close(socket);
}

// Header lines without end, as fast as the server takes them: it lets the connection go once the head is longer than a
// request's may be, and not only at the deadline, keeping all it was sent until then.
TEST(ServerAbuse, AHeadWithoutEndIsCutOffAtItsLimitAndNotAtTheDeadline) {
  const TemporaryFolder data;
  const Server server(Options(data));
  const int socket = OpenConnection(server.httpPort(), "POST /action HTTP/1.1\r\nHost: x\r\n");
  const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  std::string lines;
  while (lines.size() < 16 * 1024)
    lines += line;

  const auto start = SteadyClock::now();
  std::size_t sent = 0;
  bool cutOff = false;
  while (!cutOff && SecondsSince(start) < HttpListener::kRequestSeconds - 1) {
    pollfd watched{socket, POLLOUT | POLLIN, 0};
    poll(&watched, 1, 50);
    std::array<char, 256> reply{};
    const ssize_t read = recv(socket, reply.data(), reply.size(), MSG_DONTWAIT);
    cutOff = read == 0 || (read < 0 && errno != EAGAIN) || (read > 0 && std::string_view(reply.data(), 4) == "HTTP");
    if (cutOff || (watched.revents & POLLOUT) == 0) continue;
    const ssize_t written = send(socket, lines.data(), lines.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written > 0) sent += static_cast<std::size_t>(written);
    if (written < 0 && errno != EAGAIN) cutOff = true;
  }
  close(socket);
  EXPECT_TRUE(cutOff) << sent << " bytes of head were taken in " << SecondsSince(start) << " s";
  EXPECT_LT(SecondsSince(start), 2.0);
}

std::int64_t DatabaseBytes(Backend& backend) {
  std::int64_t bytes = 0;
  backend.With([&](Call& call) {
    bytes = call.database.QueryValue("PRAGMA page_count").AsInt64() *
            call.database.QueryValue("PRAGMA page_size").AsInt64();
  });
  return bytes;
}

TEST(ServerAbuse, TenThousandKeylessWritesFromOneAddressGrowTheDatabaseByLittle) {
  const TemporaryFolder data;
  Server server(Options(data));
  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  const std::int64_t before = DatabaseBytes(backend);

  int accepted = 0;
  for (int i = 0; i < 10'000; ++i) {
    const std::string device = fmt::format("device-{}-{}", i, std::string(100, 'x'));
    Request request{.address = kStranger};
    switch (i % 4) {
      case 0:
        request.path = protocol::path::kPushToken;
        request.fields = {{protocol::key::kDevice, device}, {protocol::key::kToken, std::string(200, 't')}};
        break;
      case 1:
        request.path = protocol::path::kFunnel;
        request.fields = {
            {protocol::key::kDevice, device}, {protocol::key::kStep, "3"}, {protocol::key::kDetail, "first"}};
        break;
      case 2:
        request.path = protocol::kActionPath;
        request.fields = {{protocol::kActionField, protocol::action::kToken}, {protocol::kVersionField, kVersion}};
        break;
      default: {
        // A sign-in by a signer that the server has never heard of makes an account.
        const std::string stranger = std::to_string(i);
        request = SignedAction(signer, backend, stranger, protocol::action::kSignIn,
                               {{protocol::key::kStartupFlags, "0"},
                                {protocol::kPublicKeyField, Hex::Encode(signer.KeyOf(stranger).PublicKey())}},
                               kStranger);
      }
    }
    if (backend.Handle(request).body != protocol::kFailureReply) ++accepted;
  }
  EXPECT_GT(accepted, 100);  // The allowance is real: a device's first run is not refused.
  EXPECT_LT(accepted, 1000);
  EXPECT_LT(DatabaseBytes(backend) - before, 1024 * 1024);

  // Another address is not held to the stranger's account.
  Request other{.path = protocol::path::kFunnel, .address = "127.0.0.1"};
  other.fields = {{protocol::key::kDevice, "mine"}, {protocol::key::kStep, "1"}, {protocol::key::kDetail, ""}};
  EXPECT_EQ(backend.Handle(other).body, protocol::kNoDataReply);
}

// The attacker's own accounts flood the back-end with signed polls stamped almost as far ahead as is taken: each is
// served at a fair rate and refused beyond it, before its nonce is kept; together they fill the store of nonces (made
// small here), which then forgets their seconds. A player is served now and when the flood's second comes.
TEST(ServerAbuse, AFloodOfSignedRequestsFromTheAttackersAccountsCostsOnlyThem) {
  const TemporaryFolder data;
  Server server(Options(data));
  Backend& backend = server.backend();
  constexpr std::size_t kCapacity = 2'000;
  backend.signatures().nonces().set_capacity(kCapacity);
  RequestSigner signer(kSigningKey);
  std::vector<std::string> attackers;
  std::string player;
  backend.With([&](Call& call) {
    for (int i = 0; i < 52; ++i)
      attackers.push_back(std::to_string(CreateAccount(call, fmt::format("attacker-{}", i))));
    player = std::to_string(CreateAccount(call, "player"));
  });
  for (const std::string& account : attackers)
    signer.Bind(backend, account);
  signer.Bind(backend, player);
  const auto poll = [&](const std::string& account, std::int64_t ahead, const char* address) {
    protocol::FormFields fields = {{protocol::key::kMessages, "[]"},
                                   {protocol::key::kStored, "[]"},
                                   {protocol::kActionField, protocol::action::kPollFriends},
                                   {protocol::kVersionField, kVersion}};
    Request request =
        signer.Sign(account, std::move(fields), protocol::kActionPath, backend.Now().ToUnixSeconds() + ahead);
    request.address = address;
    return backend.Handle(request).body != protocol::kFailureReply;
  };
  constexpr std::int64_t kAhead = protocol::kStampToleranceSeconds - 1;

  const auto flooding = SteadyClock::now();
  int served = 0;
  for (int i = 0; i < 1'000; ++i)
    served += poll(attackers.front(), kAhead, kStranger) ? 1 : 0;
  const double seconds = SecondsSince(flooding);
  EXPECT_LE(served, SignedRequestRates::kBurst + SignedRequestRates::kPerSecond * seconds + 1);
  EXPECT_GE(served, SignedRequestRates::kBurst);
  EXPECT_FALSE(poll(attackers.front(), 0, kStranger)) << "beyond the rate, stamped now or not";
  int withinTheirRate = 0;
  for (const std::string& attacker : std::views::drop(attackers, 1)) {
    for (int i = 0; i < 60; ++i)
      withinTheirRate += poll(attacker, kAhead, kStranger) ? 1 : 0;
  }
  EXPECT_EQ(withinTheirRate, 51 * 60);
  EXPECT_LE(backend.signatures().nonces().size(), kCapacity);

  // The player's own game asks over HTTP, now and when the flood's second comes.
  const auto pollOverHttp = [&] {
    protocol::FormFields fields = {{protocol::key::kMessages, "[]"},
                                   {protocol::key::kStored, "[]"},
                                   {protocol::kActionField, protocol::action::kPollFriends},
                                   {protocol::kVersionField, kVersion}};
    const Request request =
        signer.Sign(player, std::move(fields), protocol::kActionPath, backend.Now().ToUnixSeconds());
    httplib::Client good("127.0.0.1", server.httpPort());
    const auto asked = SteadyClock::now();
    const httplib::Result answer =
        good.Post(protocol::kActionPath, RequestSigner::Encode(request.fields), "application/x-www-form-urlencoded");
    EXPECT_LT(SecondsSince(asked), kAnswerSeconds);
    return answer && answer->status == 200 && answer->body != protocol::kFailureReply;
  };
  EXPECT_TRUE(pollOverHttp());
  backend.SetTime(backend.Now() + TimeSpan::FromSeconds(static_cast<double>(kAhead)));
  EXPECT_TRUE(pollOverHttp()) << "stamped with the flood's second";
}

TEST(ServerAbuse, ARecordsReplyStaysUnderAMegabyteAndItsPagesHoldEveryRecord) {
  const TemporaryFolder data;
  Server server(Options(data));
  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  JsonList ids;
  Id asker = 0;
  backend.With([&](Call& call) {
    asker = CreateAccount(call, "asker");
    const std::string skin(48 * 1024, 'A');
    JsonList worn;
    for (int kind = 0; kind < 5; ++kind)
      worn.push_back(JsonObject{{"kind", "hat"}, {"name", "cap"}, {"skin", skin}});
    for (int i = 0; i < 300; ++i) {
      const Id account = CreateAccount(call, fmt::format("device-{}", i));
      call.database.Execute("UPDATE profiles SET skin = ?, worn = ? WHERE account = ?", skin, JsonValue(worn), account);
      ids.push_back(std::to_string(account));
    }
  });
  signer.Bind(backend, std::to_string(asker));

  std::set<std::string> received;
  std::optional<std::string> from;
  for (int page = 0; page < 300; ++page) {
    const std::string account = std::to_string(asker);
    protocol::FormFields fields = {{protocol::key::kId, account}, {protocol::key::kIds, JsonValue(ids).ToString()}};
    if (from) fields[protocol::key::kFrom] = *from;
    const Reply reply = backend.Handle(SignedAction(signer, backend, account, protocol::action::kRecords, fields));
    EXPECT_LT(reply.body.size(), 1024u * 1024u);
    const JsonValue records = JsonValue::Parse(reply.body).value();
    for (const auto& [id, record] : records.AsObject()) {
      if (record.IsObject()) received.insert(id);
    }
    if (!records.Has(protocol::key::kNext)) break;
    from = records.Get(protocol::key::kNext).AsString();
  }
  EXPECT_EQ(received.size(), 300u);
}

TEST(ServerAbuse, WhatIsNotTextIsRefusedAndAMissingDocumentIsNotFound) {
  const TemporaryFolder data;
  Server server(Options(data));
  Backend& backend = server.backend();
  RequestSigner signer(kSigningKey);
  Id id = 0;
  backend.With([&](Call& call) { id = CreateAccount(call, "device"); });
  const std::string account = std::to_string(id);
  signer.Bind(backend, account);
  const auto signedAction = [&](const char* action, protocol::FormFields fields) {
    return backend.Handle(SignedAction(signer, backend, account, action, std::move(fields))).body;
  };
  const struct {
    const char* what;
    std::string comment;
    std::string worn;
  } cases[] = {
      {"plain text", "fine game", R"([{"kind":"hat","name":"cap","skin":""}])"},
      {"a NUL in a comment", std::string("fine\0game", 9), "[]"},
      {"bytes that are not UTF-8 in a comment", "fine \xff game", "[]"},
      {"bytes that are not UTF-8 in a worn entry", "", "[{\"kind\":\"hat\",\"name\":\"\xc3\",\"skin\":\"\"}]"},
      {"an escaped NUL in a worn entry", "", R"([{"kind":"hat","name":"a\u0000b","skin":""}])"},
  };
  for (const auto& [what, comment, worn] : cases) {
    SCOPED_TRACE(what);
    const bool good = std::string_view(what) == "plain text";
    const std::string rated = signedAction(
        protocol::action::kRateGame,
        {{protocol::key::kStars, "5"}, {protocol::key::kComment, comment}, {protocol::key::kAppVersion, "1.0"}});
    const std::string dressed = signedAction(protocol::action::kUploadAppearance, {{protocol::key::kWorn, worn}});
    EXPECT_EQ(rated == protocol::kFailureReply, !good && !comment.empty());
    EXPECT_EQ(dressed == protocol::kFailureReply, !good && comment.empty());
  }

  // news.yaml is the news, not a picture's recipe.
  EXPECT_EQ(backend.Handle({.method = Method::Get, .path = "/docs/news.png"}).status, 404);
  EXPECT_EQ(backend.Handle({.method = Method::Get, .path = "/docs/no-such.json"}).status, 404);
}

}  // namespace
}  // namespace quenzo::server
