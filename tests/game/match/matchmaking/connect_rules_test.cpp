#include <gtest/gtest.h>

#include "game/match/connect/match_connect_window_localized.h"
#include "game/match/maps/map_card.h"

namespace quenzo {
namespace {

TEST(ConnectRules, PlayerCountsGiveActivityLevels) {
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0},  {1, 1},  {7, 1},  {8, 2},  {14, 2},
                                                  {15, 3}, {34, 3}, {35, 4}, {49, 4}, {50, 5}, {400, 5}};
  for (const auto& [players, level] : cases)
    EXPECT_EQ(MapCard::ActivityLevelFor(players), level) << players;
}

TEST(ConnectRules, AFriendsMatchCodeGivesTierAndMode) {
  struct Case {
    int code, tier, mode;
  };
  const std::vector<Case> cases = {{124, 2, 4}, {1335, 3, 5}, {7, 0, 7}, {58, 5, 8}, {0, 0, 0}, {-3, 0, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(MatchConnectWindowLocalized::TierOfCode(c.code), c.tier) << c.code;
    EXPECT_EQ(MatchConnectWindowLocalized::ModeOfCode(c.code), c.mode) << c.code;
  }
}

}  // namespace
}  // namespace quenzo
