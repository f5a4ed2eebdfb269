#include "game/match/modes/match_timer.h"

#include <gtest/gtest.h>

#include "game/match/matchmaking/connect_screen_controller.h"

namespace quenzo {
namespace {

// The room's length counts whether it was written as a number or as text; anything else leaves the match untimed by
// the room.
TEST(MatchTimer, TheRoomsLengthIsReadAsANumberOrItsText) {
  const std::string key = ConnectScreenController::MatchMinutesKey;
  struct Case {
    protocol::Value stored;
    std::optional<int> minutes;
  };
  const std::vector<Case> cases = {{5, 5},
                                   {std::string("5"), 5},
                                   {std::string(" 12 "), 12},
                                   {0, 0},
                                   {5.0, 5},
                                   {std::string("five"), std::nullopt},
                                   {5.5, std::nullopt},
                                   {std::string(""), std::nullopt}};
  for (const Case& c : cases) {
    CustomProperties properties;
    properties.Set(key, c.stored);
    EXPECT_EQ(MatchTimer::MatchMinutesOf(properties), c.minutes) << c.minutes.value_or(-1);
  }
  EXPECT_EQ(MatchTimer::MatchMinutesOf({}), std::nullopt);
}

}  // namespace
}  // namespace quenzo
