#include "server/rooms/room_directory.h"

#include <gtest/gtest.h>

namespace quenzo::server {
namespace {

using Address = RoomDirectory::Address;

protocol::ListedRoom Listed(std::string name) {
  return {.gameVersion = "12.0", .room = {.name = std::move(name), .playerCount = 1, .maxPlayers = 10}};
}

RoomDirectory::Fits Named(std::string name) {
  return [name](const protocol::ListedRoom& room) { return room.room.name == name; };
}

std::vector<std::string> Names(const std::vector<protocol::RoomDescription>& rooms) {
  std::vector<std::string> names;
  for (const protocol::RoomDescription& room : rooms) {
    names.push_back(room.name);
  }
  return names;
}

// A service looks in this process's other services first, then in the other servers in the order first heard, and
// never in itself.
TEST(RoomDirectory, FindsARoomOnTheOtherServicesInTheirOrder) {
  RoomDirectory directory;
  directory.PutOwn(5055, {Listed("a")});
  directory.PutOwn(5056, {Listed("b"), Listed("shared")});
  directory.PutOthers("first", {{.host = "10.0.0.3", .port = 6000, .rooms = {Listed("c"), Listed("shared")}}}, 1);
  directory.PutOthers("second", {{.host = "10.0.0.2", .port = 6000, .rooms = {Listed("shared")}}}, 0);
  directory.PutOthers("first", {{.host = "10.0.0.3", .port = 6000, .rooms = {Listed("c"), Listed("shared")}}}, 1);

  EXPECT_EQ(directory.Find(5055, Named("a"), 1), std::nullopt) << "its own room is no other's";
  EXPECT_EQ(directory.Find(5056, Named("a"), 1), (Address{"", 5055}));
  EXPECT_EQ(directory.Find(5055, Named("shared"), 1), (Address{"", 5056}));
  EXPECT_EQ(directory.Find(5056, Named("shared"), 1), (Address{"10.0.0.3", 6000}))
      << "the servers in the order first heard";
  EXPECT_EQ(directory.Find(5055, Named("c"), 1), (Address{"10.0.0.3", 6000}));
  EXPECT_EQ(directory.Find(5055, Named("d"), 1), std::nullopt);
  EXPECT_EQ(Names(directory.List(
                5055, [](const auto&) { return true; }, 1)),
            (std::vector<std::string>{"b", "shared", "c", "shared", "shared"}));

  // What a server's report tells replaces what it told before; the answer to it holds everyone else's.
  directory.PutOthers("first", {{.host = "10.0.0.3", .port = 6000, .rooms = {Listed("e")}}}, 2);
  EXPECT_EQ(directory.Find(5055, Named("c"), 2), std::nullopt);
  const std::vector<protocol::ServiceRooms> answer = directory.AllBut("first", 2);
  ASSERT_EQ(answer.size(), 3u);
  EXPECT_EQ(answer[0].port, 5055);
  EXPECT_EQ(answer[2].host, "10.0.0.2");
}

// A silent server's rooms are left out within the silence that stops its new matches, and the lobbies are told.
TEST(RoomDirectory, ASilentServersRoomsAreLeftOut) {
  RoomDirectory directory;
  directory.PutOthers("other", {{.host = "10.0.0.2", .port = 6000, .rooms = {Listed("a")}}}, 0);
  const std::uint64_t heard = directory.generation(0);
  directory.PutOthers("other", {{.host = "10.0.0.2", .port = 6000, .rooms = {Listed("a")}}}, 1);
  EXPECT_EQ(directory.generation(1), heard) << "the same rooms again change nothing";
  EXPECT_TRUE(directory.Find(5055, Named("a"), 1 + RoomDirectory::kSilenceSeconds));
  const double silent = 1 + RoomDirectory::kSilenceSeconds + 0.1;
  EXPECT_FALSE(directory.Find(5055, Named("a"), silent));
  EXPECT_NE(directory.generation(silent), heard);
  EXPECT_TRUE(directory.List(5055, [](const auto&) { return true; }, silent).empty());
  directory.PutOthers("other", {{.host = "10.0.0.2", .port = 6000, .rooms = {Listed("a")}}}, silent);
  EXPECT_TRUE(directory.Find(5055, Named("a"), silent));
}

// A room server knows where its players reach it only once the back-end has said so; until then its services send
// nobody to one another.
TEST(RoomDirectory, ARoomServerOffersItsOwnServicesOnceItKnowsItsHost) {
  RoomDirectory directory(std::nullopt);
  directory.PutOwn(6000, {});
  directory.PutOwn(6001, {Listed("a")});
  EXPECT_FALSE(directory.Find(6000, Named("a"), 0));
  directory.set_ownHost("10.0.0.5");
  EXPECT_EQ(directory.Find(6000, Named("a"), 0), (Address{"10.0.0.5", 6001}));
  const std::vector<protocol::ServiceRooms> own = directory.Own();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1].rooms.size(), 1u);
}

}  // namespace
}  // namespace quenzo::server
