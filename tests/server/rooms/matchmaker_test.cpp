#include "server/rooms/matchmaker.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"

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

}  // namespace
}  // namespace quenzo::server
