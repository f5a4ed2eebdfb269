/*
 * Checks how server replies, written here as JSON text, are merged into the friend, clan and
 * message state. Every test goes through Check, which plays an offline game and hands the live
 * services to the rules. The rules fill the lists that a reply is merged with, apply the reply and
 * read the lists back. That state is shared and static, so the order of the steps inside a test
 * matters.
 */
#include <gtest/gtest.h>

#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/json/json.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/dated_entry_store.h"
#include "support/journey.h"

namespace quenzo {
namespace {

// The rules by which replies are merged, in a running game that has no server.
class SocialData : public Journey {
 protected:
  // The instance is dereferenced inside the callback, while the game runs, and not when Check is
  // called.
  void Check(const std::function<void(OnlineServices&)>& rules) {
    Play(TrainedProfile().Offline().StartingIn("Blank"), [&](Game&) { rules(*OnlineServices::Instance); });
  }
};

TEST_F(SocialData, AStatusCodeSaysWhyAFriendCannotBeFollowed) {
  Check([](OnlineServices&) {
    const std::string own = VersionTag::get_VersionTag();
    const std::tuple<const char*, std::string, FriendGameStatus::JoinState> cases[] = {
        {"6", "old", FriendGameStatus::kAmongFriends}, {"-1", own, FriendGameStatus::kOtherRoomKind},
        {"45", own, FriendGameStatus::kOtherRoomKind}, {"205", own, FriendGameStatus::kOtherRoomKind},
        {"125", own, FriendGameStatus::kOtherTier},    {"105", "old", FriendGameStatus::kOtherVersion},
        {"105", own, FriendGameStatus::kUnknownMap},   {"325", own, FriendGameStatus::kUnknownMap},
    };
    // The map is empty in every case, so 105 with the old version shows that the version is
    // reported ahead of the map, and 6 with the old version that being among friends comes ahead
    // of both.
    for (const auto& [code, version, state] : cases)
      EXPECT_EQ(FriendStatuses::GetFriendGameStatus(code, version, "")->joinState, state) << code;
    EXPECT_FALSE(FriendStatuses::GetFriendGameStatus("", own, "1"));
  });
}

TEST_F(SocialData, StatusesOfClosedModesAndMalformedOnesAreLeftOut) {
  Check([](OnlineServices& online) {
    // Friend 5 has the same 124 as friend 3, but as a number instead of a string, and friend 6 is
    // an array, so both are malformed. Friends 1 and 2 go because of their codes; a negative code
    // such as -13 is no reason to drop a friend.
    FriendStatuses::Instance->ApplyFriendStatuses(Json::ParseOrNull(R"({"1": {"status": "103"}, "2": {"status": "208"},
        "3": {"status": "124"}, "4": {"status": "-13"}, "5": {"status": 124}, "6": []})"));
    EXPECT_EQ(online.friendStatuses.Keys(), (IdList{"3", "4"}));
  });
}

TEST_F(SocialData, ClanDataSettlesThePendingRequests) {
  Check([](OnlineServices& online) {
    online.pendingClanInviteIds = {"7", "8"};
    online.pendingInvitationCancelIds = {"12", "13"};
    online.pendingMemberRequestIds = {"1", "2"};
    OnlineClan::Instance->ApplyClanData(
        Json::ParseOrNull(R"({"members": [{"id": "1"}], "invited": ["007", "7", "x", "12"]})"));
    // "007" and "7" are one id, kept once, and "x" is no id. Invite 7 is settled because the reply
    // lists it, and cancellation 13 because the reply no longer does; 8 and 12 still wait. Member
    // request 2 is settled since 2 is not a member, while 1 still is.
    EXPECT_EQ(online.clanInvitedIds, (IdList{"7", "12"}));
    EXPECT_EQ(online.pendingClanInviteIds, IdList{"8"});
    EXPECT_EQ(online.pendingInvitationCancelIds, IdList{"12"});
    EXPECT_EQ(online.pendingMemberRequestIds, IdList{"1"});
  });
}

TEST_F(SocialData, TheUnreadCountFollowsTheHistoryAsItIsCutAndPruned) {
  Check([](OnlineServices& online) {
    OnlineTuning::maxEntriesPerPartner = 2;
    online.friendIds = {"1", "2"};
    DatedEntryStore::ApplyServerReply(R"({"received": [{"10": {"from": "1", "text": "a"}},
        {"11": {"from": "1", "text": "b"}, "12": {"from": "1", "text": "c"}}, {"13": {"from": "2", "text": "d"}}]})");
    EXPECT_EQ(DatedEntryStore::entries.at("1").front().text, "b");
    // Partner 1 sent three messages and may keep two, so "a" is cut; "b", "c" and the "d" of
    // partner 2 leave three unread.
    EXPECT_EQ(DatedEntryStore::unreadCount, 3);

    online.friendIds = {"1"};
    DatedEntryStore::ApplyServerReply(R"({"received": []})");
    // An empty reply still prunes: partner 2 is no longer a friend, so "d" stops counting.
    EXPECT_EQ(DatedEntryStore::unreadCount, 2);

    OnlineTuning::maxEntriesPerPartner = 1;
    // Loading applies the lower limit to the stored history as well, and the count drops with it
    // from 2 to 1.
    DatedEntryStore::Load();
    EXPECT_EQ(DatedEntryStore::unreadCount, 1);
  });
}

TEST_F(SocialData, AMessageThatComesAgainIsKeptOnceAndItsIdGoesOnceReported) {
  Check([](OnlineServices& online) {
    online.friendIds = {"1"};
    const std::string reply = R"({"received": [{"10": {"from": "1", "text": "a", "id": "7"}}]})";
    DatedEntryStore::ApplyServerReply(reply);
    DatedEntryStore::ApplyServerReply(reply);
    EXPECT_EQ(DatedEntryStore::entries.at("1").size(), 1u);
    EXPECT_EQ(DatedEntryStore::unreadCount, 1);
    EXPECT_EQ(DatedEntryStore::storedIds, IdList{"7"});

    DatedEntryStore::Load();
    EXPECT_EQ(DatedEntryStore::storedIds, IdList{"7"});
    DatedEntryStore::ForgetStoredIds({"7"});
    // Loading again shows that the forgetting was stored too; otherwise id 7 would come back and
    // be reported a second time.
    DatedEntryStore::Load();
    EXPECT_EQ(DatedEntryStore::storedIds, IdList());
  });
}

}  // namespace
}  // namespace quenzo
