/*
 * Runs three sets of static rules against tables of inputs and expected results: the activity
 * level of a player count, the parts packed into a match code, and the properties that quick play
 * asks of a room. The only shared state touched is the static lobby flag, which the last test
 * changes and puts back.
 */
#include <gtest/gtest.h>

#include "game/core/definitions/match_travel.h"
#include "game/match/connect/match_connect_window_localized.h"
#include "game/match/maps/map_card.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/online/social_data/friend_game_status.h"

namespace quenzo {
namespace {

TEST(ConnectRules, PlayerCountsGiveActivityLevels) {
  // Both sides of each threshold are listed: levels 1 to 5 begin at 1, 8, 15, 35 and 50 players,
  // and zero or fewer gives 0.
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0},  {1, 1},  {7, 1},  {8, 2},  {14, 2},
                                                  {15, 3}, {34, 3}, {35, 4}, {49, 4}, {50, 5}, {400, 5}};
  for (const auto& [players, level] : cases)
    EXPECT_EQ(MapCard::ActivityLevelFor(players), level) << players;
}

TEST(ConnectRules, AFriendsMatchCodeGivesItsRoomKindTierAndMode) {
  struct Case {
    int code;
    std::optional<int> roomKind;
    int tier, mode;
  };
  // The last digit is the mode, the tens digit the tier and the rest the room kind: 1335 gives 13,
  // 3 and 5. Below 100 there is no room kind. Negative codes keep their sign in the mode, as C++
  // remainders do.
  const std::vector<Case> cases = {{124, 1, 2, 4},           {1335, 13, 3, 5},          {7, std::nullopt, 0, 7},
                                   {58, std::nullopt, 5, 8}, {0, std::nullopt, 0, 0},   {99, std::nullopt, 9, 9},
                                   {100, 1, 0, 0},           {-1, std::nullopt, 0, -1}, {-3, std::nullopt, 0, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(FriendGameStatus::RoomKindOfCode(c.code), c.roomKind) << c.code;
    EXPECT_EQ(FriendGameStatus::TierOfCode(c.code), c.tier) << c.code;
    EXPECT_EQ(FriendGameStatus::ModeOfCode(c.code), c.mode) << c.code;
  }
}

// Quick play outside the filtered lobby asks for open rooms on the map whose match has the mode's length, except in
// co-op and last player standing, which ask no length.
TEST(ConnectRules, QuickPlayAsksForRoomsOfTheModesLengthInTimedModes) {
  // The flag is static and would leak into other tests, so it is restored at the end; the checks
  // between do not return early.
  const bool filtered = MatchTravel::usesFilteredLobby;
  MatchTravel::usesFilteredLobby = false;
  for (const int mode : {GameMode::kFreeForAll, GameMode::kCoop, GameMode::kTeamFight, GameMode::kLastStanding}) {
    const CustomProperties expected = RoomRequests::QuickPlayProperties(7, mode, 0);
    const bool untimed = mode == GameMode::kCoop || mode == GameMode::kLastStanding;
    EXPECT_EQ(expected.Find<int>(RoomKeys::MatchMinutesKey),
              untimed ? std::nullopt : std::optional(RoomRequests::DefaultMatchMinutes(mode)))
        << mode;
    EXPECT_EQ(expected.Find<std::string>(RoomKeys::PasswordKey), "") << mode;
    EXPECT_EQ(expected.Find<int>(RoomKeys::MapIdKey), 7) << mode;
    EXPECT_EQ(expected.Find<int>(RoomKeys::MatchPhaseKey), 0) << mode;
  }
  // With 0 as the last argument the request names phase 0; with 1 it leaves the phase out
  // altogether.
  EXPECT_FALSE(RoomRequests::QuickPlayProperties(7, GameMode::kFreeForAll, 1).ContainsKey(RoomKeys::MatchPhaseKey));
  MatchTravel::usesFilteredLobby = filtered;
}

}  // namespace
}  // namespace quenzo
