/*
 * Starts real servers inside the test process and checks how they behave from the outside: what
 * they answer over HTTP, when they close a connection, what they log, and why they refuse to
 * start. Each test has its own temporary data folder, declared before the server so that it
 * outlives it. Servers are mostly given port 0 and then asked which port they got, so that tests
 * do not collide. The helpers at the top speak at two levels: signed requests through the game's
 * own client code, and raw sockets where the bytes of a reply or the end of a connection matter.
 * Where a result arrives later, as with rooms and their figures, a test polls until it shows or a
 * deadline passes, and the expectations after the loop decide.
 */
#include "server/server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/device/settings.h"
#include "engine/net/http/www.h"
#include "engine/scene/frame_loop.h"
#include "protocol/backend/wire_names.h"
#include "protocol/realtime/transport.h"
#include "server/backend/players/accounts.h"
#include "server/room_ticket.h"
#include "support/signed_requests.h"

namespace quenzo::server {
namespace {

// Replies with the account that the server took the request to be signed by, so a test can tell an
// accepted signature ("42") from a refused one (kFailureReply).
Reply NameSigner(Call& call) {
  return call.signer;
}

// Nothing refers to this object by name; requests reach the handler through the string
// "test_who_am_i", which has to match the action field they send.
const Action kWhoAmI("test_who_am_i", &NameSigner);

// Account 42 signs with its own key; the game's key seals the request.
std::string AskWhoAmI(Server& server, const std::string& key) {
  RequestSigner signer(key);
  // Binding goes straight to this server's backend, so it must be done again for each server and
  // before Sign is called.
  signer.Bind(server.backend(), "42");
  const Request signedRequest =
      signer.Sign("42", {{protocol::kActionField, "test_who_am_i"}, {protocol::kVersionField, "0:1.0"}});
  WWWForm form;
  // The form has to carry the signed fields as they are: a field added or changed after signing
  // would no longer be covered by the signature.
  for (const auto& [name, value] : signedRequest.fields)
    form.AddField(name, value);
  const WWW request(fmt::format("http://127.0.0.1:{}{}", server.httpPort(), protocol::kActionPath), form);
  // The request belongs to the engine's frame loop, so one step is run between making it and
  // reading its text.
  FrameLoop::Step();
  return request.text();
}

TEST(Server, AcceptsTheGamesKeyUntilTheOperatorSetsAnother) {
  const TemporaryFolder data;
  const Server::Options options{.dataFolder = data.path(), .httpPort = 0, .roomPort = 0};
  // Read before any settings.yaml is written, so this is the key that the game carries by itself.
  const std::string builtInKey = Settings::GetString("server.signingKey");
  {
    // The inner scope ends this server before the settings change and before the second one starts
    // on the same data folder.
    Server builtIn(options);
    EXPECT_EQ(AskWhoAmI(builtIn, builtInKey), "42");
  }

  // The options name no signing key, so the one in the data folder's settings counts. It replaces
  // the built-in key rather than joining it: the next two calls expect the old key to be refused
  // and the new one to work.
  Files::WriteAtomically(data.path() / "settings.yaml", "server: {signingKey: private}");
  Server server(options);
  EXPECT_EQ(AskWhoAmI(server, builtInKey), protocol::kFailureReply);
  EXPECT_EQ(AskWhoAmI(server, "private"), "42");
}

using SteadyClock = std::chrono::steady_clock;

// A plain blocking socket, so that a test sees the bytes and the closing as the server sends them.
// The caller closes it. A failed connection is recorded as a test failure, but the socket is still
// returned.
int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  return socket;
}

// Reads until `replies` whole replies have come, or the server closes the connection; answers what came.
std::string Receive(int socket, int replies) {
  std::string received;
  const auto giveUp = SteadyClock::now() + std::chrono::seconds(3);
  // Counts the blank lines that end the headers, so a reply counts as soon as its headers are in.
  // The body of the last one may still be on its way, which is why ClosedByServer reads past
  // leftovers.
  const auto count = [&] {
    int whole = 0;
    for (std::size_t at = 0; (at = received.find("\r\n\r\n", at)) != std::string::npos; at += 4)
      ++whole;
    return whole;
  };
  while (count() < replies && SteadyClock::now() < giveUp) {
    std::array<char, 4096> chunk{};
    const ssize_t got = recv(socket, chunk.data(), chunk.size(), 0);
    if (got <= 0) break;
    received.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return received;
}

// Whatever was left of the last reply is passed over.
bool ClosedByServer(int socket) {
  // The patience must be longer than HttpListener::kRequestSeconds: the test of an idle connection
  // waits here for that deadline, and a read that timed out first would count as not closed.
  const timeval patience{.tv_sec = 10};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::array<char, 256> chunk{};
  for (;;) {
    const ssize_t got = recv(socket, chunk.data(), chunk.size(), 0);
    // Zero means that the server closed in an orderly way. A negative result, from a timeout or a
    // reset, answers false.
    if (got <= 0) return got == 0;
  }
}

// Matches do not overlap, since the search goes on behind each one. The part must not be empty, or
// the search would never move forward.
int Occurrences(const std::string& text, std::string_view part) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

// The reason a server with these options does not start, or "" when it starts.
std::string WhyNot(const Server::Options& options) {
  try {
    // The server lives only until the return, so a successful start leaves no port taken for the
    // next case.
    const Server server(options);
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// A socket of this kind that holds a free loopback port, and the port.
std::pair<int, uint16_t> HoldPort(int kind) {
  const int held = socket(AF_INET, kind, 0);
  // Port 0 lets the system choose a free port; getsockname then reads back which one it was. The
  // caller closes the socket, and the port stays taken until then.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(held, reinterpret_cast<sockaddr*>(&address), length), 0);
  // Only a stream socket can listen; a datagram socket holds its port by being bound.
  if (kind == SOCK_STREAM) listen(held, 1);
  getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);
  return {held, ntohs(address.sin_port)};
}

// What keeps a server from starting is said in words that name it, before anything is opened.
TEST(Server, SaysPlainlyWhyItCannotStart) {
  const TemporaryFolder data;
  const std::filesystem::path file = data.path() / "file";
  Files::WriteAtomically(file, "not a folder");
  // The options that work. Each case below changes one thing in a copy, so the reason given can
  // only come from that change.
  const Server::Options usable{.dataFolder = data.path() / "server", .httpPort = 0, .roomPort = 0};
  Server::Options inFile = usable;
  inFile.dataFolder = file;
  EXPECT_THAT(WhyNot(inFile), testing::HasSubstr("the data folder " + file.string() + " is a file, not a folder"));
  // A folder cannot be made below a plain file, so this fails while making it, not while looking
  // at what is already there.
  inFile.dataFolder = file / "server";
  EXPECT_THAT(WhyNot(inFile), testing::HasSubstr("cannot make the data folder " + inFile.dataFolder.string()));
  if (geteuid() != 0) {  // The superuser reads and writes any folder.
    const std::filesystem::path locked = data.path() / "locked";
    std::filesystem::create_directory(locked);
    // Without the write permission the folder can be listed and entered, but nothing can be
    // created in it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    inFile.dataFolder = locked;
    EXPECT_THAT(WhyNot(inFile), testing::HasSubstr("cannot be read and written by this user"));
  }

  const auto [tcp, httpPort] = HoldPort(SOCK_STREAM);
  Server::Options busy = usable;
  busy.httpPort = httpPort;
  EXPECT_THAT(WhyNot(busy), testing::HasSubstr("Address already in use; is another server running?"));
  close(tcp);
  const auto [udp, roomPort] = HoldPort(SOCK_DGRAM);
  // Starting again from the usable options puts the HTTP port back to 0, so that only the room
  // port is in the way.
  busy = usable;
  busy.roomPort = roomPort;
  EXPECT_THAT(WhyNot(busy), testing::HasSubstr(fmt::format("cannot open UDP port {} on 127.0.0.1: Address already in "
                                                           "use; is another server running?",
                                                           roomPort)));
  close(udp);

  // Kept to this machine, it opens no port elsewhere, the rooms' included.
  Server::Options elsewhere = usable;
  // The address comes from a range reserved for documentation, so no interface of this machine
  // should have it.
  elsewhere.address = "192.0.2.1";
  ASSERT_TRUE(Loopback::IsOnly());
  EXPECT_THAT(WhyNot(elsewhere), testing::HasSubstr("192.0.2.1 is not on this machine"));
  // Last of all, the unchanged options start: the failures above left nothing behind that stands
  // in the way.
  EXPECT_EQ(WhyNot(usable), "");
}

// HTTP/1.1 keeps a connection open unless told otherwise, so this request has no Connection
// header.
constexpr std::string_view kHealth = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// A connection carries one request after another, even two sent at once, until the client closes it, asks for it to
// be closed, or leaves it idle past the deadline of a request.
TEST(Server, AKeptConnectionCarriesRequestsUntilItIsClosedOrLeftIdle) {
  const TemporaryFolder data;
  const Server server({.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .signingKey = "key"});
  const int kept = Connect(server.httpPort());
  // Both requests go out in one send, so the server may read them together and must keep the
  // second while it answers the first.
  const std::string twice = std::string(kHealth) + std::string(kHealth);
  ASSERT_EQ(send(kept, twice.data(), twice.size(), MSG_NOSIGNAL), std::ssize(twice));
  EXPECT_EQ(Occurrences(Receive(kept, 2), "HTTP/1.1 200"), 2);
  // A short pause, well inside the deadline, shows that a quiet connection is still served
  // afterwards.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string closing = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(send(kept, closing.data(), closing.size(), MSG_NOSIGNAL), std::ssize(closing));
  EXPECT_EQ(Occurrences(Receive(kept, 1), "HTTP/1.1 200"), 1);
  EXPECT_TRUE(ClosedByServer(kept));
  close(kept);

  // One connection carries a bounded number of requests, the last of them told that it is closed.
  const int busy = Connect(server.httpPort());
  std::string last;
  // One request at a time, exactly up to the limit. Only the last reply is kept, because that is
  // the one that must announce the closing.
  for (int i = 0; i < HttpListener::kRequestsPerConnection; ++i) {
    ASSERT_EQ(send(busy, kHealth.data(), kHealth.size(), MSG_NOSIGNAL), std::ssize(kHealth)) << i;
    last = Receive(busy, 1);
    ASSERT_EQ(Occurrences(last, "HTTP/1.1 200"), 1) << i;
  }
  EXPECT_NE(last.find("Connection: close"), std::string::npos) << last;
  EXPECT_TRUE(ClosedByServer(busy));
  close(busy);

  const int idle = Connect(server.httpPort());
  ASSERT_EQ(send(idle, kHealth.data(), kHealth.size(), MSG_NOSIGNAL), std::ssize(kHealth));
  EXPECT_EQ(Occurrences(Receive(idle, 1), "HTTP/1.1 200"), 1);
  const auto waiting = SteadyClock::now();
  EXPECT_TRUE(ClosedByServer(idle));
  const double waited = std::chrono::duration<double>(SteadyClock::now() - waiting).count();
  // The clock here starts when the reply has been read, which is not quite when the server starts
  // counting, so the wait may fall half a second short or run one and a half over.
  EXPECT_GT(waited, HttpListener::kRequestSeconds - 0.5);
  EXPECT_LT(waited, HttpListener::kRequestSeconds + 1.5);
  close(idle);
}

// Whoever runs the server reads how its requests went, route by route, and how full its rooms are.
TEST(Server, ItsFiguresCountRequestsByRouteAndTheRoomsInUse) {
  const TemporaryFolder data;
  const Server server({.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .signingKey = "key"});
  httplib::Client client("127.0.0.1", server.httpPort());
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(client.Get(protocol::kHealthPath)->status, 200);
  EXPECT_EQ(client.Get("/docs/none.json")->status, 404);
  // The form carries no signature, so the action is refused, and the figures below count it as
  // such.
  EXPECT_EQ(client.Post(protocol::kActionPath, "action=test_who_am_i", "application/x-www-form-urlencoded")->body,
            protocol::kFailureReply);

  const auto player = protocol::Transport::Connect("127.0.0.1", static_cast<uint16_t>(server.roomPort()), "127.0.0.1");
  std::string figures;
  const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
  // The room is opened over another connection than the one asking for figures, so they are
  // fetched again until a player shows. Running out of time fails nothing by itself; the lines
  // checked below then do, and print the last figures.
  while (figures.find("quenzo_room_players 1\n") == std::string::npos && SteadyClock::now() < giveUp) {
    for (protocol::TransportEvent& event : player->Poll()) {
      // Connect returns before the connection stands, so the greeting and the room wait for this
      // event.
      if (event.kind == protocol::TransportEvent::Kind::Connected) {
        player->Send(protocol::Transport::kServer, protocol::Hello{.gameVersion = "1"});
        player->Send(protocol::Transport::kServer, protocol::CreateRoom{.room = {.name = "Counted"}});
      }
    }
    player->Flush();
    player->Wait(0.02);
    const httplib::Result metrics = client.Get("/metrics");
    ASSERT_EQ(metrics->status, 200);
    EXPECT_TRUE(metrics->get_header_value("Content-Type").starts_with("text/plain; version=0.0.4"));
    figures = metrics->body;
  }
  // The route of a document is its folder, not its full path, so unknown names do not each make a
  // new row. The "+Inf" bucket holds all requests whatever they took, so it equals the count, 2.
  // The room lines end in a newline because "quenzo_rooms 1" alone would also match 12 rooms.
  for (const char* line : {
           R"(quenzo_backend_requests_total{route="/health",action="",outcome="served"} 2)",
           R"(quenzo_backend_requests_total{route="/docs/",action="",outcome="not_found"} 1)",
           R"(quenzo_backend_requests_total{route="/action",action="test_who_am_i",outcome="refused"} 1)",
           R"(quenzo_backend_request_seconds_bucket{route="/health",action="",le="+Inf"} 2)",
           R"(quenzo_backend_request_seconds_count{route="/health",action=""} 2)",
           "quenzo_rooms 1\n",
           "quenzo_room_players 1\n",
           "quenzo_room_peers 1\n",
       }) {
    EXPECT_NE(figures.find(line), std::string::npos) << line << "\n" << figures;
  }
}

// At debug the log follows each request and each room, and names no secret that came with them.
TEST(Server, AtDebugItLogsEachRequestAndRoomWithoutTheirSecrets) {
  // Lines may be logged from the server's threads while the test searches them, so both sides take
  // this lock.
  std::mutex mutex;
  std::vector<std::string> lines;
  // Added before the server exists, so that its first lines are caught too. It refers to locals of
  // this test and must be removed before they go; the checks up to there are EXPECTs, which do not
  // return early.
  const int handler = Log::AddHandler([&](LogLevel level, std::string_view line) {
    const std::lock_guard lock(mutex);
    if (level == LogLevel::Debug) lines.emplace_back(line);
  });
  // Takes the lock itself, so it must not be called with the lock held.
  const auto logged = [&](std::string_view fragment) {
    const std::lock_guard lock(mutex);
    return std::ranges::any_of(lines,
                               [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
  };
  const TemporaryFolder data;
  {
    const Server server({.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .signingKey = "key"});
    httplib::Client client("127.0.0.1", server.httpPort());
    EXPECT_EQ(client
                  .Post(protocol::kActionPath, "action=test_who_am_i&password=hunter2hunter2&token=tok-tok-tok",
                        "application/x-www-form-urlencoded")
                  ->body,
              protocol::kFailureReply);
    EXPECT_EQ(client.Get(protocol::kHealthPath)->status, 200);

    const auto player =
        protocol::Transport::Connect("127.0.0.1", static_cast<uint16_t>(server.roomPort()), "127.0.0.1");
    bool left = false;
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
    while (!logged("closed, empty") && SteadyClock::now() < giveUp) {
      for (protocol::TransportEvent& event : player->Poll()) {
        if (event.kind == protocol::TransportEvent::Kind::Connected) {
          // This ticket is no valid one. The player counts as "signed in nowhere" and can still
          // open a room.
          player->Send(protocol::Transport::kServer, protocol::Hello{.gameVersion = "1", .ticket = "ticket-ticket"});
          player->Send(protocol::Transport::kServer,
                       protocol::CreateRoom{.room = {.name = "Logged", .maxPlayers = 4}, .password = "door-door"});
        }
      }
      // The "joined" line stays in the log and would match on each pass, so the flag keeps the
      // request to leave from being sent twice. Leaving empties the room, and the line about its
      // closing ends the loop.
      if (!left && logged("joined room \"Logged\"")) {
        left = true;
        player->Send(protocol::Transport::kServer, protocol::LeaveRoom{});
      }
      player->Flush();
      player->Wait(0.02);
    }
  }
  // The server is gone by now, so the lines from its shutdown have been collected as well.
  Log::RemoveHandler(handler);
  for (const char* fragment : {
           R"("/action" "test_who_am_i" from 127.0.0.1: refused in )",
           R"("/health" "" from 127.0.0.1: served in )",
           "connected",
           R"(plays version "1", signed in nowhere)",
           R"(opened room "Logged" for 4 players, with a password)",
           R"(joined room "Logged", 1 of 4 players)",
           R"(left room "Logged")",
           R"(room "Logged" closed, empty)",
       }) {
    EXPECT_TRUE(logged(fragment)) << fragment;
  }
  // The first two came in the form of the HTTP request, the other two in the messages to the room
  // service.
  for (const char* secret : {"hunter2hunter2", "tok-tok-tok", "ticket-ticket", "door-door"})
    EXPECT_FALSE(logged(secret)) << secret;
}

// The ticket's reply names the room service that the game is to join: the first with room, or the one it is on.
TEST(Server, TicketsGiveEachRoomServiceInTurnAsTheOnesBeforeFill) {
  const TemporaryFolder data;
  const Bytes secret = ToBytes("the servers' own secret");
  // Two services with one place each, so a single ticket fills a service: the first ticket names
  // service 0, the second service 1, and the third finds none.
  Server server({.dataFolder = data.path(),
                 .httpPort = 0,
                 .roomPort = 0,
                 .roomServices = 2,
                 .maxPlayers = 1,
                 .signingKey = "key",
                 .roomsSecret = secret});
  const std::vector<std::uint16_t> ports = server.roomPorts();
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_NE(ports[0], ports[1]);
  std::string account;
  // Creating an account needs a Call, which the backend lends for the length of this function.
  server.backend().With([&](Call& call) { account = std::to_string(CreateAccount(call)); });
  RequestSigner signer("key");
  signer.Bind(server.backend(), account);
  // Asks the backend directly, without HTTP. The fields are taken by value, so that a test can
  // pass extra ones, such as the service a game is on. A reply that is not JSON is recorded as a
  // failure and gives an empty value.
  const auto ticket = [&](protocol::FormFields fields = {}) {
    fields.emplace(protocol::kActionField, protocol::action::kRoomTicket);
    fields.emplace(protocol::kVersionField, "0:1.0");
    fields.emplace(protocol::key::kId, account);
    const std::string reply = server.backend().Handle(signer.Sign(account, fields)).body;
    EXPECT_TRUE(JsonValue::Parse(reply)) << reply;
    return JsonValue::Parse(reply).value_or(JsonValue());
  };
  using namespace protocol::key;
  const JsonValue first = ticket();
  EXPECT_EQ(first.Get(kRoomHost), JsonValue(""));
  EXPECT_EQ(first.Get(kRoomPort), JsonValue(ports[0]));
  // Room servers of their own that share the secret take the same tickets.
  EXPECT_EQ(CheckRoomTicket(RoomServers::TicketKey(secret), first.Get(kTicket).ToText(),
                            server.backend().Now().ToUnixSeconds()),
            account);
  // The same account asks again and is sent to the other service: a place is held for each ticket
  // given, not once for each account.
  EXPECT_EQ(ticket().Get(kRoomPort), JsonValue(ports[1]));
  // Both are spoken for until their players could have connected.
  const JsonValue none = ticket();
  EXPECT_TRUE(none.Has(kTicket));
  EXPECT_FALSE(none.Has(kRoomPort));
  // A game connected to its service keeps it.
  const auto player = protocol::Transport::Connect("127.0.0.1", ports[1], "127.0.0.1");
  const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
  // Waits until the service at index 1, the one behind ports[1], counts the connection; before
  // that, the claim to be on it would not be borne out.
  while (server.roomServices()[1]->load().peers == 0 && SteadyClock::now() < giveUp) {
    player->Poll();
    player->Flush();
    player->Wait(0.02);
  }
  // The service has no place to spare, yet a game that names it as its own is given the same port
  // again.
  EXPECT_EQ(ticket({{kRoomHost, ""}, {kRoomPort, std::to_string(ports[1])}}).Get(kRoomPort), JsonValue(ports[1]));
}

}  // namespace
}  // namespace quenzo::server
