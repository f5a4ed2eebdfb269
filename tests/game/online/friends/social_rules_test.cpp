/*
 * Checks how friends and clan members are ordered and what an invitation says about its match.
 * Each ordering test writes status records into the running game's OnlineServices and then sorts
 * plain ids. The comparers receive nothing but two ids and look up the rest in shared state, so
 * the records, the room kind and the clan leader must be set before sorting. The invitation test
 * needs no records and works on FriendGameStatus objects directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/social/cooldown_registry.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/online/clans/clan_card_lists.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/friends/friends_window.h"
#include "game/online/services/online_services.h"
#include "protocol/game_modes.h"
#include "support/journey.h"

namespace quenzo {
namespace {

// The orders and texts of the social screens, in a running game that has no server.
class SocialRules : public Journey {
 protected:
  // OnlineServices::Instance is dereferenced inside the callback, once the game is running, so a
  // test has to do its checks within the rules it passes.
  void Check(const std::function<void(OnlineServices&)>& rules) {
    Play(TrainedProfile().Offline().StartingIn("Blank"), [&](Game&) { rules(*OnlineServices::Instance); });
  }

  // Replaces the whole record of one id. Both values are text, as the comparers must also cope
  // with ones that are no numbers. An id never passed here has no record.
  static void SetStatus(OnlineServices& online, const std::string& id, const std::string& idle,
                        const std::string& code) {
    online.friendStatuses[id] = {{"idleSeconds", idle}, {"status", code}};
  }
};

TEST_F(SocialRules, FriendsSortByWhetherTheyPlayThenByIdAndTheUnknownLast) {
  Check([](OnlineServices& online) {
    ConnectScreenController::defaultRoomKind = 1;
    SetStatus(online, "12", "5", "104");  // playing in this room kind
    SetStatus(online, "9", "5", "350");   // playing in a locked room: counts whatever the room kind
    SetStatus(online, "30", "5", "-1");   // in the menus
    SetStatus(online, "4", "61", "104");  // away
    SetStatus(online, "5", "5", "250");   // another room kind
    SetStatus(online, "6", "60", "-1");   // still in the menus at exactly the threshold
    SetStatus(online, "7", "soon", "x");  // unreadable: away, and no failure
    // The ids 41 and 40 have no record. They stand in falling order so that the result can show
    // whether equal ids keep their places.
    IdList ids = {"41", "4", "12", "30", "40", "5", "9", "6", "7"};
    std::ranges::stable_sort(ids,
                             [](const auto& a, const auto& b) { return FriendsScreen::CompareOnlineState(a, b) < 0; });
    // Four groups follow one another: 9 and 12 play, 6 and 30 are in the menus, 4, 5 and 7 are
    // away or in another room kind, and 41 and 40 are unknown. Within the first three, ids compare
    // as numbers, since as text "12" would come before "9".
    EXPECT_EQ(ids, (IdList{"9", "12", "6", "30", "4", "5", "7", "41", "40"}));
    // Two without a record compare equal, in both directions.
    EXPECT_EQ(FriendsScreen::CompareOnlineState("40", "41"), 0);
    EXPECT_EQ(FriendsScreen::CompareOnlineState("41", "40"), 0);
    ConnectScreenController::defaultRoomKind = 2;
    // With room kind 2, code 250 counts as playing, so 5 moves ahead of 30, which is in the menus.
    // The room kind is read at each comparison.
    EXPECT_LT(FriendsScreen::CompareOnlineState("5", "30"), 0);
    // An id that is no number sorts after the numbers of its group, so that the order stays one order.
    ConnectScreenController::defaultRoomKind = 1;
    SetStatus(online, "x", "5", "104");
    SetStatus(online, "y", "5", "104");
    IdList playing = {"x", "12", "y", "9"};
    std::ranges::stable_sort(playing,
                             [](const auto& a, const auto& b) { return FriendsScreen::CompareOnlineState(a, b) < 0; });
    EXPECT_EQ(playing, (IdList{"9", "12", "x", "y"}));
    EXPECT_GT(FriendsScreen::CompareOnlineState("x", "12"), 0);
    EXPECT_LT(FriendsScreen::CompareOnlineState("12", "x"), 0);
    // Two ids that are no numbers count as equal even though their texts differ, so the sort
    // leaves them in the order given.
    EXPECT_EQ(FriendsScreen::CompareOnlineState("x", "y"), 0);
  });
}

TEST_F(SocialRules, TheFriendsListPutsMarkedFriendsFirstAndOfflineOnesLast) {
  Check([](OnlineServices& online) {
    SetStatus(online, "1", "5", "6");
    SetStatus(online, "2", "5", "104");
    SetStatus(online, "3", "5", "7");
    // Friend 4 has no status record, so the mark alone must lift it above those who are online.
    CooldownRegistry::get_Instance()->MarkAndNotify("4", "Join me!");
    IdList ids = {"4", "5", "3", "1", "2"};
    // CompareFriends serves directly as the less-than predicate. The other two comparers give a
    // signed result that has to be tested against zero.
    std::ranges::stable_sort(ids, &FriendsWindow::CompareFriends);
    EXPECT_EQ(ids, (IdList{"4", "2", "1", "3", "5"}));
  });
}

TEST_F(SocialRules, TheClansMembersSortLeaderFirstThenByWhetherTheyPlay) {
  Check([](OnlineServices& online) {
    ConnectScreenController::defaultRoomKind = 1;
    online.clanLeaderId = "50";
    // Idle for 500 seconds, far over the threshold, the leader would sink towards the end if the
    // post did not count first.
    SetStatus(online, "50", "500", "-1");  // the leader, away
    SetStatus(online, "12", "5", "104");
    SetStatus(online, "9", "5", "104");
    SetStatus(online, "7", "60", "-1");  // idle exactly the threshold: still in the menus
    SetStatus(online, "8", "61", "-1");
    SetStatus(online, "6", "5", "250");
    IdList ids = {"none", "8", "12", "6", "7", "9", "50"};
    std::ranges::stable_sort(ids, [](const auto& a, const auto& b) { return ClanCardLists::CompareMembers(a, b) < 0; });
    // After the leader come 9 and 12, who play, then 7 in the menus. Next are 6, in another room
    // kind, and 8, one second over the threshold, and last the id without a record.
    EXPECT_EQ(ids, (IdList{"50", "9", "12", "7", "6", "8", "none"}));
    EXPECT_EQ(ClanCardLists::CompareMembers("none", "other"), 0);
    SetStatus(online, "z", "5", "104");
    // Both directions are checked, because a sort needs a comparer that gives opposite answers
    // when its arguments are swapped.
    EXPECT_GT(ClanCardLists::CompareMembers("z", "9"), 0);
    EXPECT_LT(ClanCardLists::CompareMembers("9", "z"), 0);
  });
}

TEST_F(SocialRules, AnInvitationsCodeNamesItsModeAndSaysWhyItCannotBeJoined) {
  Check([](OnlineServices&) {
    const std::pair<const char*, MatchCircle> circles[] = {
        {"113", MatchCircle::Open}, {"107", MatchCircle::Clan}, {"6", MatchCircle::Friends}, {"", MatchCircle::Open}};
    for (const auto& [code, circle] : circles) {
      FriendGameStatus status;
      status.set_Code(code);
      EXPECT_EQ(status.Circle(), circle) << code;
    }
    FriendGameStatus invite;
    invite.set_Code("113");
    invite.mapIdText = "99999";
    // The mode comes from the code, so a map id that matches no map does not disturb it and merely
    // leaves the map without a name.
    EXPECT_EQ(invite.get_Mode(), GameMode::kLastStanding);
    FriendGameStatus inMenus;
    inMenus.set_Code("-1");
    EXPECT_EQ(inMenus.ModeName(), "") << "the menus are no mode";
    // The same object is used again, so a new code must also clear what the previous one set.
    inMenus.set_Code("");
    EXPECT_EQ(inMenus.get_Mode(), std::nullopt);
    EXPECT_EQ(invite.MapName(), "");
    EXPECT_EQ(invite.ModeName(), "Last one standing");
    // Neither state has a short text, yet the first does have a long one, as the checks below
    // show.
    for (const auto state : {FriendGameStatus::kAmongFriends, FriendGameStatus::kJoinable}) {
      invite.joinState = state;
      EXPECT_EQ(invite.StateText(), "");
    }
    // Set again because the loop above ended with kJoinable.
    invite.joinState = FriendGameStatus::kAmongFriends;
    EXPECT_EQ(invite.StateTextLong(), "This match is only for the host's friends.");
    invite.joinState = FriendGameStatus::kJoinable;
    EXPECT_EQ(invite.StateTextLong(), "");
    invite.joinState = FriendGameStatus::kOtherVersion;
    EXPECT_EQ(invite.StateText(), "Other game version");
  });
}

}  // namespace
}  // namespace quenzo
