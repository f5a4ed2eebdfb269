/*
 * Drives a room service over loopback connections in simulated time, with clients that send
 * protocol messages directly. In the fixture everything happens on the test's own thread: a test
 * sends, Run steps the clock, collects what arrived in each client's inbox and pumps the service,
 * and Take then removes the answers to be checked. Nothing moves between calls of Run, so one has
 * to stand between a message and the check of its effect. The last test does without the fixture
 * and lets the service run by itself while the clock races.
 */
#include "server/rooms/room_service.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/room_client.h"
#include "protocol/realtime/codec.h"
#include "protocol/realtime/transport.h"

namespace quenzo::server {
namespace {

using namespace protocol;

// The step of simulated time for each pass of Run, whose default half second is therefore about
// ten passes.
constexpr double kFrameSeconds = 0.05;

// A client that speaks the protocol directly, and so can also break it.
struct Client {
  void Send(const Message& message) { transport->Send(Transport::kServer, message); }

  // Removes and answers the messages of that kind that have arrived.
  template <class T>
  std::vector<T> Take() {
    std::vector<T> taken;
    // Messages of other kinds stay in the inbox in their order of arrival. What a test leaves
    // there is still found by a later Take, so a count covers everything since the last Take of
    // that kind.
    for (const Message& message : inbox) {
      if (const T* match = std::get_if<T>(&message)) taken.push_back(*match);
    }
    std::erase_if(inbox, [](const Message& message) { return std::holds_alternative<T>(message); });
    return taken;
  }

  std::unique_ptr<Transport> transport;
  std::vector<Message> inbox;
  // Set by Run when the transport reports the end of the connection, and not reset.
  bool closed = false;
  // While set, Run does not poll this client, which neither hears nor answers anything although
  // its transport still exists.
  bool asleep = false;
};

class RoomServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is simulated before the service is made, so that the service knows no other time
    // than the one Run advances.
    Clock::Simulate(DateTime::UtcNow());
    // Every client of these tests comes from one address.
    service.emplace(RoomService::Options{.port = 0, .clientsPerAddress = 100});
  }

  // Each pass polls the clients before it pumps the service, so an answer sent in one pass reaches
  // an inbox in the next at the earliest. A request and its answer need several passes.
  void Run(double seconds = 0.5) {
    for (double passed = 0; passed < seconds; passed += kFrameSeconds) {
      Clock::Advance(kFrameSeconds);
      for (Client& client : clients) {
        if (client.asleep) continue;
        for (TransportEvent& event : client.transport->Poll()) {
          if (event.kind == TransportEvent::Kind::Received) client.inbox.push_back(event.message);
          if (event.kind == TransportEvent::Kind::Closed) client.closed = true;
        }
      }
      service->Pump();
    }
  }

  Client& Connect(const std::string& version = "1") {
    // Port 0 in the options leaves the choice of port to the system, so the number has to be asked
    // of the service.
    Client& client = clients.emplace_back(Transport::Connect("127.0.0.1", service->port(), "127.0.0.1"));
    // Gives the connection time to stand before the greeting is sent over it; the second run lets
    // the service take the greeting in.
    Run();
    client.Send(Hello{.gameVersion = version});
    Run();
    return client;
  }

  // The refusal, or nothing if the client got into a room.
  std::optional<Refusal> Ask(Client& client, const Message& request) {
    client.Send(request);
    Run();
    const auto refusals = client.Take<Refused>();
    // Exactly one answer has to come, a refusal or an entry. Both kinds are taken out here, so
    // that the next request of the same client is counted afresh.
    EXPECT_EQ(refusals.size() + client.Take<JoinedRoom>().size(), 1u);
    return refusals.empty() ? std::nullopt : std::optional(refusals.front().reason);
  }

  Client& Enter(const Message& request) {
    Client& client = Connect();
    EXPECT_EQ(Ask(client, request), std::nullopt);
    return client;
  }

  Client& Create() { return Enter(CreateRoom{.room = {.name = "Yard"}}); }
  Client& Join() { return Enter(JoinRoom{.name = "Yard"}); }

  std::optional<RoomService> service;
  // A deque does not move its elements when it grows at the end, so the references that Connect
  // hands out stay valid as more clients join. Declared after the service, the clients are
  // destroyed before it.
  std::deque<Client> clients;
};

TEST_F(RoomServiceTest, RefusesRoomsThatAreTakenMissingClosedFullOrOfAnotherVersion) {
  // Three places: the creator, the member and the later Join fill them, so the visitor's last
  // request meets a full room.
  Client& master = Enter(CreateRoom{.room = {.name = "Yard", .maxPlayers = 3}});
  Client& member = Join();
  Client& visitor = Connect();
  EXPECT_EQ(Ask(visitor, CreateRoom{.room = {.name = "Yard"}}), Refusal::NameTaken);
  // Names are compared with their case: yard is not Yard.
  EXPECT_EQ(Ask(visitor, JoinRoom{.name = "yard"}), Refusal::NoSuchRoom);
  // A room of another game version is reported as missing, not as a mismatch.
  EXPECT_EQ(Ask(Connect("2"), JoinRoom{.name = "Yard"}), Refusal::NoSuchRoom);

  master.Send(SetRoomAccess{.open = false});
  Run();
  // The member is not the master, so its request to open the room must have no effect; the visitor
  // still finds it closed.
  member.Send(SetRoomAccess{.open = true});
  Run();
  EXPECT_EQ(Ask(visitor, JoinRoom{.name = "Yard"}), Refusal::RoomClosed);

  master.Send(SetRoomAccess{.open = true});
  Join();
  EXPECT_EQ(Ask(visitor, JoinRoom{.name = "Yard"}), Refusal::RoomFull);
}

TEST_F(RoomServiceTest, ChecksAPasswordAndNeverGivesItOut) {
  Enter(CreateRoom{.room = {.name = "Yard"}, .password = "swordfish"});
  Client& visitor = Connect();
  visitor.Send(JoinLobby{});
  // A random join has no password to offer and so passes over a room that needs one.
  EXPECT_EQ(Ask(visitor, JoinRandomRoom{}), Refusal::NoMatch);
  EXPECT_EQ(Ask(visitor, JoinRoom{.name = "Yard", .password = "tuna"}), Refusal::WrongPassword);

  const RoomList list = visitor.Take<RoomList>().back();
  EXPECT_TRUE(list.rooms.at(0).hasPassword);
  // Searches the encoded bytes, not the fields, so that the password would be found wherever in
  // the message it stood.
  EXPECT_EQ(BytesToText(Encode(list)).find("swordfish"), std::string::npos);
  EXPECT_EQ(Ask(visitor, JoinRoom{.name = "Yard", .password = "swordfish"}), std::nullopt);
}

TEST_F(RoomServiceTest, TheLobbyFollowsListedPropertiesAndForgetsEmptyRooms) {
  Client& watcher = Connect();
  watcher.Send(JoinLobby{});
  // The room gets no name and asks for 12 places: the service must make up a name and cut the
  // places down to 10. Only phase is listed, so hidden must not show in the lobby.
  Client& owner =
      Enter(CreateRoom{.room = {.maxPlayers = 12, .customProperties = {{"hidden", 1}}}, .listedKeys = {"phase"}});
  owner.Send(SetRoomProperties{.properties = {{"phase", 2}}});
  Run();

  // A list comes with each published change; the last one shows the state after phase was set.
  const RoomDescription room = watcher.Take<RoomList>().back().rooms.at(0);
  // The made-up name has the shape of a GUID: 36 characters, with the first dash at index 8 and
  // the last at 23.
  EXPECT_EQ(room.name.size(), 36u);
  EXPECT_EQ(room.name.find('-'), 8u);
  EXPECT_EQ(room.name.rfind('-'), 23u);
  EXPECT_EQ(room.maxPlayers, 10);
  EXPECT_EQ(room.customProperties, (Properties{{"phase", 2}}));
  EXPECT_EQ(Ask(watcher, JoinRandomRoom{.expected = {{"phase", 0}}}), Refusal::NoMatch);
  EXPECT_EQ(Ask(watcher, JoinRandomRoom{.lobby = {"other", LobbyType::SqlLobby}}), Refusal::NoMatch);

  // Joining at random by the listed phase works, and both members then leave. Only when the last
  // is gone does the room vanish from the list.
  Enter(JoinRandomRoom{.expected = {{"phase", 2}}}).Send(LeaveRoom{});
  owner.Send(LeaveRoom{});
  Run();
  EXPECT_TRUE(watcher.Take<RoomList>().back().rooms.empty());
}

// Each room's listing is as large as the service allows, so that a few dozen pass what one packet holds.
TEST_F(RoomServiceTest, AListTooLongForOnePacketArrivesWholeInPages) {
  // Keys and values alone make 32 * (32 + 128) = 5,120 bytes a room, so 60 rooms come to 307,200
  // bytes.
  constexpr int kRooms = 60;
  CreateRoom bulky;
  for (int key = 0; key < 32; ++key) {
    bulky.listedKeys.push_back(fmt::format("{:0>32}", key));
    bulky.room.customProperties[bulky.listedKeys.back()] = std::string(128, 'x');
  }
  std::vector<std::string> names;
  for (int room = 0; room < kRooms; ++room) {
    bulky.room.name = names.emplace_back(fmt::format("Room {}", room));
    Enter(bulky);
  }

  Client& visitor = Connect();
  visitor.Send(JoinLobby{});
  Run();
  // All pages but the last arrive as RoomListPart, and the last as RoomList, which marks the end.
  // Joined in that order they must give the rooms in the order of their making, none missing or
  // doubled.
  const auto pages = visitor.Take<RoomListPart>();
  const auto lists = visitor.Take<RoomList>();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_GE(pages.size(), 2u);
  std::vector<std::string> listed;
  for (const auto& page : pages) {
    EXPECT_LE(Encode(page).size(), kMaxPacketBytes);
    for (const RoomDescription& room : page.rooms)
      listed.push_back(room.name);
  }
  for (const RoomDescription& room : lists[0].rooms)
    listed.push_back(room.name);
  EXPECT_EQ(listed, names);

  // The game's own client now reads the same list, to show that it puts the pages together instead
  // of keeping just the last.
  NetworkSettings::roomHost = "127.0.0.1";
  NetworkSettings::roomPort = service->port();
  RoomNetwork::ConnectUsingSettings("1");
  for (int frame = 0; frame < 40; ++frame) {
    RoomClient::Get().Dispatch();
    RoomClient::Get().Flush();
    // One pass of Run for each frame, so that the game's client and the service take turns; 40
    // frames make two seconds.
    Run(kFrameSeconds);
  }
  ASSERT_EQ(RoomNetwork::GetRoomList().size(), names.size()) << "what a joiner's screen lists";
  EXPECT_EQ(RoomNetwork::GetRoomList().back().name, names.back());
}

TEST_F(RoomServiceTest, AMemberCannotPoseAsAnotherOrTouchWhatIsNotItsOwn) {
  Client& master = Create();
  Client& cheat = Join();
  // View 1001 belongs to player 1, the master; the cheat is player 2, whose own view below is
  // 2001.
  master.Send(Spawn{.prefab = "avatar", .views = {1001}});
  master.Send(Call{.recipients = Recipients::OthersBuffered, .view = 1001});
  Run();

  // The call is passed on, but with the sender and master flag that the service knows, not those
  // claimed: it arrives from player 2.
  cheat.Send(Call{.sender = 1, .senderWasMaster = true, .view = 1001});
  cheat.Send(Despawn{1001});
  cheat.Send(ForgetCalls{.view = 1001});
  cheat.Send(ForgetCalls{.player = 1});
  // Of the three states only that of view 2001 may get through; the message is thinned out, not
  // refused.
  cheat.Send(States{.sender = 1, .reliable = true, .states = {{1001}, {5}, {2001}}});
  Run();
  const Call call = master.Take<Call>().at(0);
  EXPECT_EQ(call.sender, 2);
  EXPECT_FALSE(call.senderWasMaster);
  EXPECT_TRUE(master.Take<Despawn>().empty());
  const States states = master.Take<States>().at(0);
  ASSERT_EQ(states.states.size(), 1u);
  EXPECT_EQ(states.states[0].view, 2001);

  // A late joiner is sent what the room remembers. One spawn and one buffered call show that
  // neither the Despawn nor either ForgetCalls of the cheat took effect.
  Client& late = Join();
  EXPECT_EQ(late.Take<Spawn>().size(), 1u);
  EXPECT_EQ(late.Take<Call>().size(), 1u);
}

// What a member sends in one frame goes to each of the others in a few packets, and must arrive whole and in order.
TEST_F(RoomServiceTest, AFramesMessagesArriveWholeAndInOrderAtEveryOther) {
  Client& master = Create();
  Client& second = Join();
  Client& third = Join();
  constexpr int kCalls = 400;
  for (int i = 0; i < kCalls; ++i) {
    master.Send(Call{.view = 1001, .method = "Shot", .arguments = {static_cast<double>(i)}});
    // Every second state is reliable, so 200 of the 400 must arrive. The others may be lost, but
    // one that comes must not be older than one before it.
    master.Send(States{.reliable = i % 2 == 0, .states = {{1001, {static_cast<double>(i)}}}});
  }
  master.Send(Call{.view = 1001, .method = "Huge", .arguments = {std::string(5000, 'x')}});
  Run();
  for (Client* other : {&second, &third}) {
    const auto calls = other->Take<Call>();
    ASSERT_EQ(calls.size(), kCalls + 1u);
    for (int i = 0; i < kCalls; ++i) {
      EXPECT_EQ(std::get<double>(calls[i].arguments.at(0)), i);
    }
    EXPECT_EQ(calls.back().method, "Huge");
    // The reliable states at least, in order.
    std::vector<double> states;
    for (const States& arrived : other->Take<States>()) {
      states.push_back(std::get<double>(arrived.states.at(0).values.at(0)));
    }
    EXPECT_GE(states.size(), kCalls / 2u);
    EXPECT_TRUE(std::ranges::is_sorted(states));
  }
  // A sender does not hear its own calls.
  EXPECT_TRUE(master.Take<Call>().empty());
}

TEST_F(RoomServiceTest, AHostilePeerIsDroppedAndNobodyElse) {
  // SendRaw passes bytes that no encoder would produce; the other attacks are well-formed messages
  // that a member may not send, or too many of them. View 1001 is the bystander's, who is player
  // 1.
  const std::map<std::string, std::function<void(Client&)>> attacks = {
      {"malformed", [](Client& c) { c.transport->SendRaw(Transport::kServer, {0xEE, 1, 2}); }},
      {"oversized", [](Client& c) { c.transport->SendRaw(Transport::kServer, Bytes(kMaxPacketBytes + 1)); }},
      {"the service's own message", [](Client& c) { c.Send(PlayerLeft{1, 2}); }},
      {"another's view id", [](Client& c) { c.Send(Spawn{.views = {1001}}); }},
      {"a scene object", [](Client& c) { c.Send(Spawn{.views = {kFirstSpawnedSceneView}}); }},
      {"a huge property", [](Client& c) { c.Send(SetRoomProperties{.properties = {{"k", std::string(999, 'x')}}}); }},
      {"flood",
       [](Client& c) {
         for (int i = 0; i < 15'000; ++i) {
           c.Send(Despawn{1});
         }
       }},
  };
  Client& bystander = Create();
  for (const auto& [name, attack] : attacks) {
    // Each attack gets a new member, as the one before has been dropped.
    Client& hostile = Join();
    attack(hostile);
    Run(2);
    EXPECT_TRUE(hostile.closed) << name;
    // Exactly one departure is heard each time, and taking it clears the count for the next
    // attack.
    EXPECT_EQ(bystander.Take<PlayerLeft>().size(), 1u) << name;
  }
  EXPECT_FALSE(bystander.closed);
}

TEST_F(RoomServiceTest, SilenceIsMeasuredOnTheClockAndForgivenAfterAHold) {
  Client& awake = Create();
  Client& frozen = Join();
  Client& sleeper = Join();
  // The hold has to reach the service before the client falls silent, hence the run after it.
  sleeper.Send(Hold{true});
  Run();
  // A day passes in a single step with no chance to send anything between; the service must not
  // count that as silence.
  Clock::Advance(24 * 3600);
  Run();
  EXPECT_TRUE(awake.Take<PlayerLeft>().empty()) << "a jump of the clock is no silence";

  frozen.asleep = sleeper.asleep = true;
  // Both are silent for the same 62 seconds, which must be too long for a member without a hold.
  // The awake one is still polled and sees who leaves: player 2, the frozen one.
  Run(62);
  // Polled again, the sleeper would now learn of a closing that happened meanwhile.
  sleeper.asleep = false;
  Run();
  const auto left = awake.Take<PlayerLeft>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].player, 2);
  EXPECT_FALSE(sleeper.closed);
}

// A greeting refused, for want of a place or for another version, is told to the client and logged as a refusal: only
// a client that sends what the protocol does not allow is logged as breaking it. Each is closed either way.
TEST_F(RoomServiceTest, AGreetingRefusedIsNoBreakOfTheProtocol) {
  // Replaces the fixture's service before any client has connected. Its one place goes to the
  // player, whose TimeReply shows that the greeting was accepted.
  service.emplace(RoomService::Options{.port = 0, .maxClients = 1, .clientsPerAddress = 100});
  Client& player = Connect();
  ASSERT_EQ(player.Take<TimeReply>().size(), 1u);
  // Taken in after the last assertion that would leave the test early, with the handler still pointing here.
  std::vector<std::string> warnings;
  std::vector<std::string> infos;
  const int handler = Log::AddHandler([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
    if (level == LogLevel::Info) infos.emplace_back(line);
  });

  struct Case {
    const char* name;
    std::function<void(Client&)> greet;
    std::optional<Refusal> refusal;  // None: the client broke the protocol.
    const char* logged;
  };
  // The place is taken in all three cases, yet a greeting of another protocol is refused for its
  // version, so that check comes before the one for a place. A request before the greeting gets no
  // refusal at all, only the closing.
  const std::vector<Case> cases = {
      {"no place left", [](Client& c) { c.Send(Hello{.gameVersion = "1"}); }, Refusal::RoomFull,
       "turned away: no place left"},
      {"another protocol", [](Client& c) { c.Send(Hello{.protocolVersion = kRealtimeVersion + 1}); },
       Refusal::WrongVersion, "turned away: another version"},
      {"a request before greeting", [](Client& c) { c.Send(JoinLobby{}); }, std::nullopt, "broke the protocol"},
  };
  for (const Case& test : cases) {
    warnings.clear();
    infos.clear();
    // Connect would send a valid greeting of its own, so the connection is made by hand here.
    Client& late = clients.emplace_back(Transport::Connect("127.0.0.1", service->port(), "127.0.0.1"));
    Run();
    test.greet(late);
    Run(3);
    EXPECT_TRUE(late.closed) << test.name;
    const auto refused = late.Take<Refused>();
    EXPECT_EQ(refused.empty() ? std::nullopt : std::optional(refused.front().reason), test.refusal) << test.name;
    // A refusal is logged at Info and a break of the protocol at Warning. The expected line must
    // appear exactly once at its level.
    const std::vector<std::string>& lines = test.refusal ? infos : warnings;
    EXPECT_EQ(std::ranges::count_if(
                  lines, [&](const std::string& line) { return line.find(test.logged) != std::string::npos; }),
              1)
        << test.name;
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) { return line.find("broke") != std::string::npos; }),
              test.refusal ? 0 : 1)
        << test.name;
  }
  Log::RemoveHandler(handler);
  EXPECT_FALSE(player.closed);
}

TEST(RoomServiceThread, KeepsAClientWhoseSimulatedClockRaces) {
  Clock::Simulate(DateTime::UtcNow());
  RoomService service({.port = 0});
  // Nothing here calls Pump: once started, the service works on its own beside this loop.
  service.Start();
  const auto client = Transport::Connect("127.0.0.1", service.port(), "127.0.0.1");
  int replies = 0;
  // Each pass adds 0.05 seconds without waiting, so simulated time can run far ahead of the
  // service's turns. The client must not be dropped for the silence this seems to make.
  while (Clock::Seconds() < 300) {
    Clock::Advance(kFrameSeconds);
    for (const TransportEvent& event : client->Poll()) {
      ASSERT_NE(event.kind, TransportEvent::Kind::Closed) << Clock::Seconds();
      if (event.kind == TransportEvent::Kind::Connected) client->Send(Transport::kServer, Hello{});
      if (event.kind == TransportEvent::Kind::Received) ++replies;
    }
  }
  // The single Hello gets a single answer, and nothing else arrives.
  EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace quenzo::server
