#include "server/rooms/matchmaker.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/crypto.h"
#include "server/room_ticket.h"

namespace quenzo::server {
namespace {

using namespace protocol;

// A lobby whose list takes several packets hears of changes less often, by as many pages, so that it costs the
// service no more bytes a second than a list of one page.
TEST(Matchmaker, AListOfManyPagesGoesOutAsOftenAsItsPagesAllow) {
  Clock::Simulate(DateTime::UtcNow());
  constexpr int kVisitor = 1000;
  int listsHeard = 0;
  Matchmaker matchmaker([&](int client, const Message& message) {
    if (client == kVisitor && std::holds_alternative<RoomList>(message)) ++listsHeard;
  });
  CreateRoom bulky;
  for (int key = 0; key < 32; ++key) {
    bulky.listedKeys.push_back(fmt::format("{:0>32}", key));
    bulky.room.customProperties[bulky.listedKeys.back()] = std::string(128, 'x');
  }
  for (int client = 1; client <= 60; ++client) {
    matchmaker.Add(client);
    matchmaker.Handle(client, Hello{});
    bulky.room.name = fmt::format("Room {}", client);
    matchmaker.Handle(client, bulky);
  }
  matchmaker.Add(kVisitor);
  matchmaker.Handle(kVisitor, Hello{});
  matchmaker.Handle(kVisitor, JoinLobby{});
  matchmaker.PublishRoomLists();
  ASSERT_EQ(listsHeard, 2) << "on entering the lobby, and for the rooms made before";

  const auto changeAndWait = [&](int value, double seconds) {
    matchmaker.Handle(1, SetRoomProperties{.properties = {{bulky.listedKeys[0], value}}});
    Clock::Advance(seconds);
    matchmaker.PublishRoomLists();
  };
  changeAndWait(1, 0.5);
  EXPECT_EQ(listsHeard, 2) << "three pages wait three intervals";
  changeAndWait(2, 0.3);
  EXPECT_EQ(listsHeard, 3);
}

// Only the service's word names a player's account: a ticket that holds, never the player's own properties.
TEST(Matchmaker, APlayerIsHisAccountInARoomOnlyWithATicketThatHolds) {
  constexpr std::int64_t kNow = 1'000'000;
  const Bytes key = Crypto::RandomBytes(32);
  std::map<int, PlayerDescription> seen;  // By the creator, who is client 1.
  Matchmaker matchmaker(
      [&](int client, const Message& message) {
        if (const auto* joined = std::get_if<PlayerJoined>(&message); joined && client == 1) {
          seen[joined->player.id] = joined->player;
        }
        if (const auto* update = std::get_if<UpdatePlayer>(&message); update && client == 1) {
          seen[update->player.id] = update->player;
        }
      },
      key, [] { return kNow; });
  const auto account = [](const PlayerDescription& player) {
    const auto found = player.properties.find(kAccountProperty);
    return found == player.properties.end() ? std::string("none") : std::get<std::string>(found->second);
  };
  matchmaker.Add(1);
  matchmaker.Handle(1, Hello{});
  matchmaker.Handle(1, CreateRoom{.room = {.name = "r", .maxPlayers = 10}});

  const PlayerDescription claiming{.properties = {{kAccountProperty, std::string("42")}}};
  const std::pair<std::string, std::string> tickets[] = {
      {IssueRoomTicket(key, "42", kNow + 60), "42"},
      {IssueRoomTicket(key, "42", kNow - 1), "none"},
      {IssueRoomTicket(Crypto::RandomBytes(32), "42", kNow + 60), "none"},
      {IssueRoomTicket(key, "42", kNow + 60).replace(0, 2, "43"), "none"},
      {"", "none"},
  };
  int client = 1;
  for (const auto& [ticket, expected] : tickets) {
    matchmaker.Add(++client);
    matchmaker.Handle(client, Hello{.ticket = ticket});
    matchmaker.Handle(client, JoinRoom{.player = claiming, .name = "r"});
    EXPECT_EQ(account(seen[client]), expected) << ticket;
  }
  matchmaker.Handle(3, UpdatePlayer{.player = claiming});
  EXPECT_EQ(account(seen[3]), "none");
  matchmaker.Handle(2, UpdatePlayer{.player = {.properties = {{kAccountProperty, std::string("43")}}}});
  EXPECT_EQ(account(seen[2]), "42");
}

}  // namespace
}  // namespace quenzo::server
