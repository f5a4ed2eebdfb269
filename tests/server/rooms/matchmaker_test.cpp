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

// Where another service holds the room asked for by name, or the only room that fits a random join, the client is
// sent on there; a request that was sent on is answered where it arrives, and one that finds a room here stays.
TEST(Matchmaker, ARequestForARoomThatAnotherServiceHoldsIsSentOnThere) {
  Clock::Simulate(DateTime::UtcNow());
  const Lobby lobby{"filtered", LobbyType::SqlLobby};
  const auto listed = [&](std::string name, int players, Properties properties, bool open = true) {
    return ListedRoom{.gameVersion = "12.0",
                      .lobby = lobby,
                      .room = {.name = std::move(name),
                               .playerCount = players,
                               .maxPlayers = 10,
                               .open = open,
                               .customProperties = std::move(properties)}};
  };
  RoomDirectory directory;
  directory.PutOthers("other",
                      {{.host = "10.0.0.2",
                        .port = 6000,
                        .rooms = {listed("Full", 10, {{"map", 3}}), listed("Closed", 1, {{"map", 3}}, false),
                                  listed("Yard", 4, {{"map", 3}})}}},
                      SteadySeconds());
  std::map<int, Message> last;
  Matchmaker matchmaker([&](int client, const Message& message) { last[client] = message; });
  matchmaker.ShareRooms(&directory, 5055);
  const auto answer = [&](int client, Message request) {
    matchmaker.Add(client);
    matchmaker.Handle(client, Hello{.gameVersion = "12.0"});
    EXPECT_TRUE(matchmaker.Handle(client, std::move(request)));
    return last[client];
  };
  const auto sentOn = [](const Message& message) {
    const auto* elsewhere = std::get_if<RoomElsewhere>(&message);
    return elsewhere ? fmt::format("{}:{}", elsewhere->host, elsewhere->port) : std::string("here");
  };
  const auto refusal = [](const Message& message) {
    const auto* refused = std::get_if<Refused>(&message);
    return refused ? static_cast<int>(refused->reason) : -1;
  };
  const JoinRandomRoom onMap3{.lobby = lobby, .filter = "map = 3"};
  const JoinRandomRoom onMap4{.lobby = lobby, .filter = "map = 4"};
  const CreateRoom create{.room = {.name = "Mine", .maxPlayers = 10, .customProperties = {{"map", 4}}},
                          .listedKeys = {"map"},
                          .lobby = lobby};

  EXPECT_EQ(sentOn(answer(1, JoinRoom{.name = "Yard"})), "10.0.0.2:6000");
  EXPECT_EQ(sentOn(answer(2, JoinRoom{.name = "Closed"})), "10.0.0.2:6000") << "whose refusal is its own";
  EXPECT_EQ(refusal(answer(3, JoinRoom{.name = "Nowhere"})), static_cast<int>(Refusal::NoSuchRoom));
  EXPECT_EQ(refusal(answer(4, JoinRoom{.name = "Yard", .forwarded = true})), static_cast<int>(Refusal::NoSuchRoom));
  EXPECT_EQ(sentOn(answer(5, onMap3)), "10.0.0.2:6000") << "the one that is open and has places";
  EXPECT_EQ(refusal(answer(6, onMap4)), static_cast<int>(Refusal::NoMatch));
  JoinRandomRoom forwarded = onMap3;
  forwarded.forwarded = true;
  EXPECT_EQ(refusal(answer(7, forwarded)), static_cast<int>(Refusal::NoMatch));
  EXPECT_EQ(sentOn(answer(8, JoinOrCreateRoom{onMap3, create})), "10.0.0.2:6000");
  // Sent on, and the room gone there: nothing is made with what was meant for the other service.
  EXPECT_EQ(refusal(answer(9, JoinOrCreateRoom{forwarded, create})), static_cast<int>(Refusal::NoMatch));
  EXPECT_EQ(matchmaker.roomCount(), 0u);
  EXPECT_TRUE(std::holds_alternative<JoinedRoom>(answer(10, JoinOrCreateRoom{onMap4, create})));
  // A room here that fits comes before one elsewhere.
  EXPECT_TRUE(std::holds_alternative<JoinedRoom>(answer(11, JoinRandomRoom{.lobby = lobby, .filter = ""})));
  EXPECT_EQ(matchmaker.Listings().at(0).room.playerCount, 2);
  // A version of the game meets only its own rooms, here or elsewhere.
  matchmaker.Add(12);
  matchmaker.Handle(12, Hello{.gameVersion = "11.0"});
  matchmaker.Handle(12, JoinRoom{.name = "Yard"});
  EXPECT_EQ(refusal(last[12]), static_cast<int>(Refusal::NoSuchRoom));
}

// A lobby lists the rooms of the other services after its own, and hears again when theirs change.
TEST(Matchmaker, ALobbyListsTheOtherServicesRoomsToo) {
  Clock::Simulate(DateTime::UtcNow());
  const Lobby lobby{"filtered", LobbyType::SqlLobby};
  RoomDirectory directory;
  const auto tell = [&](std::vector<std::string> names) {
    ServiceRooms service{.host = "10.0.0.2", .port = 6000};
    for (std::string& name : names) {
      service.rooms.push_back({.gameVersion = "12.0", .lobby = lobby, .room = {.name = name, .maxPlayers = 10}});
    }
    service.rooms.push_back({.gameVersion = "12.0", .room = {.name = "In another lobby", .maxPlayers = 10}});
    directory.PutOthers("other", {service}, SteadySeconds());
  };
  tell({"Far"});
  std::vector<std::string> heard;
  Matchmaker matchmaker([&](int client, const Message& message) {
    const auto* list = std::get_if<RoomList>(&message);
    if (client != 2 || !list) return;
    heard.clear();
    for (const RoomDescription& room : list->rooms) {
      heard.push_back(room.name);
    }
  });
  matchmaker.ShareRooms(&directory, 5055);
  matchmaker.Add(1);
  matchmaker.Handle(1, Hello{.gameVersion = "12.0"});
  matchmaker.Handle(1, CreateRoom{.room = {.name = "Near", .maxPlayers = 10}, .lobby = lobby});
  matchmaker.Add(2);
  matchmaker.Handle(2, Hello{.gameVersion = "12.0"});
  matchmaker.Handle(2, JoinLobby{lobby});
  EXPECT_EQ(heard, (std::vector<std::string>{"Near", "Far"}));
  Clock::Advance(1);
  matchmaker.PublishRoomLists();
  tell({"Far", "Farther"});
  Clock::Advance(1);
  matchmaker.PublishRoomLists();
  EXPECT_EQ(heard, (std::vector<std::string>{"Near", "Far", "Farther"}));

  // Of many, a few hundred are listed, those that can be joined first; any of them is still found by its name.
  ServiceRooms crowded{.host = "10.0.0.3", .port = 6000};
  for (int each = 0; each < 1000; ++each) {
    crowded.rooms.push_back(
        {.gameVersion = "12.0",
         .lobby = lobby,
         .room = {.name = fmt::format("Crowd {}", each), .playerCount = each < 500 ? 10 : 1, .maxPlayers = 10}});
  }
  directory.PutOthers("crowded", {crowded}, SteadySeconds());
  Clock::Advance(1);
  matchmaker.PublishRoomLists();
  ASSERT_GT(heard.size(), 100u);
  EXPECT_LT(heard.size(), 500u);
  EXPECT_EQ(heard.at(3), "Crowd 500") << "the full rooms after those with places";
  EXPECT_TRUE(
      directory.Find(5055, [](const ListedRoom& room) { return room.room.name == "Crowd 999"; }, SteadySeconds()));
}

}  // namespace
}  // namespace quenzo::server
