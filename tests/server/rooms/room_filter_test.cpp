/*
 * Runs filter texts against the properties of one room and checks each verdict, then gives the
 * parser malformed texts, for which it must return no filter.
 */
#include "server/rooms/room_filter.h"

#include <gtest/gtest.h>

namespace quenzo::server {
namespace {

TEST(RoomFilter, DecidesByTheRoomsProperties) {
  const protocol::Properties room = {{"map", 3}, {"phase", 2}, {"lock", std::string()}, {"time", 1.5}};
  // AND binds tighter than OR: with map 3 and phase 2, the sixth text holds through map = 3 alone,
  // and brackets around its OR make it fail. Comparing a missing property, or text with a number,
  // is false even for !=.
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"map=3", true},
      {"map = 4", false},
      {"( map = 7 OR map = 3 ) AND lock = \"\" AND phase != 1", true},
      {"(map = 7 or map = 3) and phase <> 2", false},
      {"map = 3 OR map = 4 AND phase = 0", true},
      {"(map = 3 OR map = 4) AND phase = 0", false},
      {"time > 1 AND time <= 1.5 AND map >= -3 AND map < 4", true},
      {"lock = ''", true},
      {"lock != 0", false},
      {"missing != 1", false},
  };
  for (const auto& [text, accepted] : cases) {
    const auto filter = ParseRoomFilter(text);
    ASSERT_TRUE(filter) << text;
    EXPECT_EQ((*filter)(room), accepted) << text;
  }
}

TEST(RoomFilter, RefusesAnythingElse) {
  // The brackets balance, so only their depth can be the reason for refusal.
  const std::string tooDeep = std::string(100, '(') + "map = 3" + std::string(100, ')');
  for (const char* text : {"map", "map =", "= 3", "map = 3 AND", "(map = 3", "map = 3)", "map = 'x", "map = phase",
                           "map = 3; DROP TABLE rooms", "map = 3 ORphase = 2", tooDeep.c_str()}) {
    EXPECT_FALSE(ParseRoomFilter(text)) << text;
  }
}

}  // namespace
}  // namespace quenzo::server
