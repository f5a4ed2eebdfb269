// Rooms on room servers of their own: a back-end alone gives each new match a room server with room to spare, a
// player finds a room on another room server than his own in the list and by quick play, a room server that falls
// silent gets no more matches, and a match whose room server dies is reported to its players as any lost connection
// is. Back-ends that share one database give their matches to the room servers that report to any of them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>

#include "engine/base/files.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/startup/busy_overlay.h"
#include "protocol/game_modes.h"
#include "server/rooms/room_servers.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/test_folders.h"
#include "support/test_stores.h"

namespace quenzo {
namespace {

constexpr float kLossPatience = 40;

std::string SecretFile() {
  const std::filesystem::path file = TestFolders::Temporary() / "rooms.secret";
  Files::WriteAtomically(file, "a secret that the servers share\n");
  return file.string();
}

bool IsIn(const std::vector<int>& ports, int port) {
  return std::ranges::count(ports, port) > 0;
}

// Answers once the room server has said that the back-end takes its reports.
void AwaitReporting(const ServerProcess& rooms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (rooms.Output().find("Reporting to the back-end") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << rooms.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Waits for the back-end's figures to count that many room servers.
void AwaitRoomServers(const ServerProcess& backend, int count) {
  httplib::Client client("127.0.0.1", backend.address().httpPort);
  const std::string line = fmt::format("\nquenzo_room_servers {}\n", count);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string figures;
  while (figures.find(line) == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << figures;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const httplib::Result got = client.Get("/metrics");
    figures = got ? got->body : "";
  }
}

// What the servers said, told when the test has failed by the time this goes: whether a room server's reports were
// taken, refused or lost on the way shows why a match went where it did.
class ServersTold {
 public:
  explicit ServersTold(std::vector<std::pair<std::string, const ServerProcess*>> servers)
      : servers_(std::move(servers)) {}
  ~ServersTold() {
    if (!testing::Test::HasFailure()) return;
    for (const auto& [name, server] : servers_) {
      // The end of it: what led to the failure, and not a flood of warnings that buries the test's own words.
      const std::string said = server->Output();
      const std::size_t from = said.size() > kMostToldBytes ? said.size() - kMostToldBytes : 0;
      std::fprintf(stderr, "The %s said%s:\n%s\n", name.c_str(), from > 0 ? ", at its end" : "", said.c_str() + from);
    }
  }
  ServersTold(const ServersTold&) = delete;
  ServersTold& operator=(const ServersTold&) = delete;

 private:
  static constexpr std::size_t kMostToldBytes = 16 * 1024;
  std::vector<std::pair<std::string, const ServerProcess*>> servers_;
};

class RoomShards : public Journey {};

TEST_F(RoomShards, EachMatchGoesToARoomServerWithRoomAndOneThatDiesIsReportedToItsPlayers) {
  const std::string secret = SecretFile();
  const ServerProcess backend({"--room-services", "0", "--rooms-secret-file", secret});
  const std::string address = fmt::format("127.0.0.1:{}", backend.address().httpPort);
  // Each holds one player, so that the second match cannot go where the first went.
  const auto roomServer = [&] {
    return std::vector<std::string>{
        "--rooms-only",    "--backend", address, "--rooms-secret-file", secret, "--max-players", "1",
        "--room-services", "1"};
  };
  const ServerProcess first(roomServer());
  const ServerProcess second(roomServer());
  AwaitReporting(first);
  AwaitReporting(second);
  AwaitRoomServers(backend, 2);
  ASSERT_EQ(first.roomPorts().size(), 1u);
  ASSERT_EQ(second.roomPorts().size(), 1u);
  const std::vector<int> firstPorts = first.roomPorts();
  const std::vector<int> secondPorts = second.roomPorts();
  const pid_t firstProcess = first.pid();
  const pid_t secondProcess = second.pid();

  const auto given = [](Game& game) {
    game.WaitUntil("a room server from the back-end", [] { return RoomNetwork::givenRoomPort != 0; });
    return static_cast<int>(RoomNetwork::givenRoomPort);
  };
  const TestProfile one = TrainedProfile().StartingIn("Blank").Drawn();
  const TestProfile other = TrainedProfile().StartingIn("Blank");
  PlayTogetherOn(backend, {{one,
                            [&](Game& game) {
                              const int port = given(game);
                              HostOnlineMatch(game, GameMode::kFreeForAll);
                              game.Cue("first", std::to_string(RoomNetwork::connectedRoomPort()));
                              EXPECT_EQ(RoomNetwork::connectedRoomPort(), port);
                              EXPECT_TRUE(IsIn(firstPorts, port) || IsIn(secondPorts, port)) << port;
                              // The other match is under way on the other room server before this one's dies.
                              game.AwaitCue("second");
                              kill(IsIn(firstPorts, port) ? firstProcess : secondProcess, SIGKILL);
                              game.WaitUntil(
                                  "the loss shown", [] { return !RoomNetwork::inRoom() && BusyOverlay::get_IsShown(); },
                                  kLossPatience);
                              game.LookAtScreen("the match lost with its room server");
                              game.Cue("lost");
                            }},
                           {other, [&](Game& game) {
                              const int firstPort = std::stoi(game.AwaitCue("first"));
                              const int port = given(game);
                              HostOnlineMatch(game, GameMode::kFreeForAll);
                              EXPECT_EQ(RoomNetwork::connectedRoomPort(), port);
                              EXPECT_NE(port, firstPort);
                              EXPECT_TRUE(IsIn(firstPorts, port) || IsIn(secondPorts, port)) << port;
                              game.Cue("second");
                              // The match on the room server that lives goes on.
                              game.AwaitCue("lost");
                              EXPECT_TRUE(RoomNetwork::inRoom());
                              EXPECT_EQ(RoomNetwork::connectionStateDetailed(), ClientState::Joined);
                            }}});
  // The room server that died is dropped once it has been silent for a few seconds.
  AwaitRoomServers(backend, 1);
}

// Opens the online screen, as the menu's Online does, and waits for its modes.
void OpenOnlineScreen(Game& game) {
  SceneLoader::get_Instance()->LoadScene("Connect");
  game.WaitForScene("Connect");
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
}

bool InTheRoom() {
  return RoomNetwork::inRoom() && RoomNetwork::room()->name() == OnlineMatchName();
}

// The player on the full room server sees the room on the other room server in his list and joins it with a tap, and
// in another round finds it by quick play: each time he is sent on there. A room server that stops reporting stops
// getting new matches within seconds.
TEST_F(RoomShards, APlayerFindsARoomOnAnotherRoomServerInTheListAndByQuickPlay) {
  const std::string secret = SecretFile();
  const ServerProcess backend({"--room-services", "0", "--rooms-secret-file", secret});
  const std::string address = fmt::format("127.0.0.1:{}", backend.address().httpPort);
  const auto roomServer = [&](int players) {
    return std::vector<std::string>{
        "--rooms-only",          "--backend",       address, "--rooms-secret-file", secret, "--max-players",
        std::to_string(players), "--room-services", "1"};
  };
  // The first heard holds one player, so that the other player's match goes to the second.
  const ServerProcess small(roomServer(1));
  AwaitReporting(small);
  AwaitRoomServers(backend, 1);
  const ServerProcess large(roomServer(10));
  const ServersTold told({{"back-end", &backend}, {"small room server", &small}, {"large room server", &large}});
  AwaitReporting(large);
  AwaitRoomServers(backend, 2);
  const std::vector<int> smallPorts = small.roomPorts();
  const std::vector<int> largePorts = large.roomPorts();

  const auto play = [&](bool byQuickPlay) {
    return [&, byQuickPlay](Game& game) {
      game.WaitUntil("a room server from the back-end", [] { return RoomNetwork::givenRoomPort != 0; });
      const int port = RoomNetwork::givenRoomPort;
      ASSERT_TRUE(IsIn(smallPorts, port) || IsIn(largePorts, port)) << port;
      if (IsIn(largePorts, port)) {
        HostOnlineMatch(game, GameMode::kTeamFight);
        game.WaitUntil("the player from the other room server", [] { return RoomNetwork::otherPlayers().size() == 1; });
        game.AwaitCue("found");
        return;
      }
      game.AwaitCue("the host is in the match");
      OpenOnlineScreen(game);
      if (byQuickPlay) {
        // The other server's room is known here within a round of reports, a second or two.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        game.Tap("QuickPlay");
      } else {
        game.Tap("Modes/Browse");
      }
      // The game asks its own room server first.
      game.WaitUntil("the connection", [] { return RoomNetwork::connectedRoomPort() != 0; });
      EXPECT_EQ(RoomNetwork::connectedRoomPort(), port);
      if (!byQuickPlay) {
        game.WaitToSee(OnlineMatchName(), 20);
        game.LookAtScreen("the room of the other room server listed");
        game.Tap(OnlineMatchName());
      }
      game.WaitUntil("the room on the other room server", InTheRoom, 30);
      EXPECT_TRUE(IsIn(largePorts, RoomNetwork::connectedRoomPort()));
      EXPECT_EQ(RoomNetwork::givenRoomPort, RoomNetwork::connectedRoomPort()) << "and its next match goes there";
      game.Cue("found");
    };
  };
  for (const bool byQuickPlay : {false, true}) {
    SCOPED_TRACE(byQuickPlay ? "by quick play" : "from the list");
    // The small server's match of the round before counts against its one place until its player could have
    // connected, and the next round's matches would then all go to the large one.
    if (byQuickPlay) std::this_thread::sleep_for(std::chrono::duration<double>(server::RoomServers::kPendingSeconds));
    PlayTogetherOn(backend, {{TrainedProfile().StartingIn("Blank").Drawn(), play(byQuickPlay)},
                             {TrainedProfile().StartingIn("Blank").Drawn(), play(byQuickPlay)}});
  }

  // A room server that stops reporting, with its port still open, is dropped within the silence and a report's round.
  const auto stopped = std::chrono::steady_clock::now();
  kill(large.pid(), SIGSTOP);
  AwaitRoomServers(backend, 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
  kill(large.pid(), SIGCONT);
  EXPECT_LT(seconds, server::RoomServers::kSilenceSeconds + 2 * server::RoomServers::kReportSeconds + 1);
}

// Two back-ends on one PostgreSQL database, and a room server that reports to the first alone: a player whose requests
// go to the second is given that room server and hosts his match there, and a player of the first finds it by quick
// play. When the room server falls silent, the second back-end forgets it as the first does.
TEST_F(RoomShards, BackEndsOnOneDatabaseGiveTheRoomServerThatReportedToEitherOfThem) {
  const std::optional<std::string> database = TestStores::Database(TestStore::Postgresql);
  if (!database) GTEST_SKIP() << "no PostgreSQL cluster is named: scripts/test starts one";
  const std::string secret = SecretFile();
  const auto backEnd = [&] {
    return std::vector<std::string>{"--room-services", "0", "--rooms-secret-file", secret, "--database", *database};
  };
  const ServerProcess first(backEnd());
  const ServerProcess second(backEnd());
  const ServerProcess rooms({"--rooms-only", "--backend", fmt::format("127.0.0.1:{}", first.address().httpPort),
                             "--rooms-secret-file", secret, "--room-services", "1"});
  AwaitReporting(rooms);
  AwaitRoomServers(second, 1);
  const std::vector<int> ports = rooms.roomPorts();
  ASSERT_EQ(ports.size(), 1u);

  const auto given = [&](Game& game) {
    game.WaitUntil("a room server from the back-end", [] { return RoomNetwork::givenRoomPort != 0; });
    EXPECT_EQ(static_cast<int>(RoomNetwork::givenRoomPort), ports[0]);
  };
  PlayTogetherOnTheirServers({{TrainedProfile().StartingIn("Blank").Drawn().OnServer(second.address()),
                               [&](Game& game) {
                                 given(game);
                                 HostOnlineMatch(game, GameMode::kTeamFight);
                                 EXPECT_EQ(RoomNetwork::connectedRoomPort(), ports[0]);
                                 game.Cue("hosting");
                                 game.WaitUntil(
                                     "the player of the other back-end",
                                     [] { return RoomNetwork::otherPlayers().size() == 1; }, 30);
                                 game.AwaitCue("found");
                               }},
                              {TrainedProfile().StartingIn("Blank").Drawn().OnServer(first.address()), [&](Game& game) {
                                 given(game);
                                 game.AwaitCue("hosting");
                                 OpenOnlineScreen(game);
                                 game.Tap("QuickPlay");
                                 game.WaitUntil("the host's room", InTheRoom, 30);
                                 EXPECT_EQ(RoomNetwork::connectedRoomPort(), ports[0]);
                                 game.LookAtScreen("joining the match of a player of the other back-end");
                                 game.Cue("found");
                               }}});

  const auto stopped = std::chrono::steady_clock::now();
  kill(rooms.pid(), SIGSTOP);
  AwaitRoomServers(second, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
  kill(rooms.pid(), SIGCONT);
  EXPECT_LT(seconds, server::RoomServers::kSilenceSeconds + 2 * server::RoomServers::kReportSeconds + 1);
}

}  // namespace
}  // namespace quenzo
