// The names that the game and the back-end share for accounts, friends, clans, rankings and reports. The fields of the
// frame itself are in request_frame.h; src/server/backend/README.md shows the shape of each reply.
#pragma once

#include "protocol/backend/request_frame.h"

namespace quenzo::protocol {

inline constexpr const char* kAlreadyReply = "already";  // Understood, but it was so before.
inline constexpr const char* kNoDocumentReply = "none";  // This device is in no segment.
inline constexpr const char* kVersionBarredReply = "no";
inline constexpr int kNoClan = -1;
inline constexpr int kNotInMatch = -1;  // The status code of a player who is in no room.
inline constexpr int kBarredServerCode = 1;

// The gift check sends, and signs, this in place of the game's version.
inline constexpr const char* kGiftVersion = "gift:1";
inline constexpr int kGiftIntervalSeconds = 23 * 60 * 60;
inline constexpr int kMaxNicknameLength = 20;

// Values of the action field.
namespace action {
// Unsigned.
inline constexpr const char* kToken = "token";
inline constexpr const char* kAssignSettings = "assign_settings";
inline constexpr const char* kCheckVersion = "check_version";
// The account. A registration is signed by its token.
inline constexpr const char* kRegister = "register";
inline constexpr const char* kSignIn = "sign_in";
inline constexpr const char* kTime = "time";
inline constexpr const char* kGetProfile = "get_profile";
inline constexpr const char* kUploadProfile = "upload_profile";
inline constexpr const char* kUploadAppearance = "upload_appearance";
inline constexpr const char* kReportMatch = "report_match";
inline constexpr const char* kCheckGift = "check_gift";
// A ticket for the room service that names the signer, as the text that the game hands on at its greeting.
inline constexpr const char* kRoomTicket = "room_ticket";
inline constexpr const char* kRateGame = "rate_game";
inline constexpr const char* kReportLinkOffer = "report_link_offer";
// Presence.
inline constexpr const char* kPresence = "presence";
inline constexpr const char* kActivity = "activity";
inline constexpr const char* kStatuses = "statuses";
inline constexpr const char* kStatusesAndClans = "statuses_and_clans";
// Friends.
inline constexpr const char* kPollFriends = "poll_friends";
inline constexpr const char* kRecords = "records";
inline constexpr const char* kRequestFriend = "request_friend";
inline constexpr const char* kAcceptFriend = "accept_friend";
inline constexpr const char* kDeclineFriend = "decline_friend";
inline constexpr const char* kRemoveFriend = "remove_friend";
inline constexpr const char* kClearRequests = "clear_requests";
inline constexpr const char* kInviteToGame = "invite_to_game";
inline constexpr const char* kSearch = "search";
inline constexpr const char* kSuggest = "suggest";
inline constexpr const char* kSocialLookup = "social_lookup";
// Clans.
inline constexpr const char* kCreateClan = "create_clan";
inline constexpr const char* kJoinClan = "join_clan";
inline constexpr const char* kInviteToClan = "invite_to_clan";
inline constexpr const char* kRenameClan = "rename_clan";
inline constexpr const char* kSetClanLogo = "set_clan_logo";
inline constexpr const char* kClanData = "clan_data";
inline constexpr const char* kDisbandClan = "disband_clan";
inline constexpr const char* kRemoveFromClan = "remove_from_clan";
inline constexpr const char* kExpelMember = "expel_member";
inline constexpr const char* kCancelInvitation = "cancel_invitation";
inline constexpr const char* kListInvitations = "list_invitations";
inline constexpr const char* kAcceptInvitation = "accept_invitation";
inline constexpr const char* kDeclineInvitation = "decline_invitation";
// Rankings.
inline constexpr const char* kRefreshLeague = "refresh_league";
inline constexpr const char* kSubmitLeague = "submit_league";
inline constexpr const char* kLeaderboards = "leaderboards";
inline constexpr const char* kFriendsScreenLists = "friends_screen_lists";
inline constexpr const char* kPanelLists = "panel_lists";
// Daily quests.
inline constexpr const char* kQuestSchedule = "quest_schedule";
}  // namespace action

// Addresses beside the action path, all for posts.
namespace path {
inline constexpr const char* kBackupTime = "/time";
inline constexpr const char* kFunnel = "/funnel";
inline constexpr const char* kPushToken = "/push/token";
inline constexpr const char* kPushWithdraw = "/push/withdraw";
inline constexpr const char* kPushCheck = "/push/check";
inline constexpr const char* kPushRegister = "/push/register";  // kToken and kPlayer, signed by kPlayer.
inline constexpr const char* kPushInvite = "/push/invite";      // kPlayer, kNickname and kTarget, likewise.
// A room server's report of itself and its load, sealed with the servers' shared secret.
inline constexpr const char* kRoomServers = "/rooms/register";
}  // namespace path

// Form fields and JSON members; many are both.
namespace key {
// Who and what a request is about.
inline constexpr const char* kId = "id";  // An account; in a clan's row, and in the sign-in reply, the clan.
inline constexpr const char* kIds = "ids";
// A reply too long for one page names where the next begins, and the next request starts there.
inline constexpr const char* kFrom = "from";
inline constexpr const char* kNext = "next";
inline constexpr const char* kTarget = "target";
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kFriend = "friend";
inline constexpr const char* kSender = "from";
inline constexpr const char* kRecipient = "to";
inline constexpr const char* kClan = "clan";
inline constexpr const char* kQuery = "query";
inline constexpr const char* kToken = "token";
// The reply to a room ticket: the ticket, and where the rooms are to be joined; an empty host is the back-end's own.
// The request may name the room server that the game last had, which it keeps while that has room.
inline constexpr const char* kTicket = "ticket";
inline constexpr const char* kRoomHost = "room_host";
inline constexpr const char* kRoomPort = "room_port";

// The client.
inline constexpr const char* kStore = "store";
inline constexpr const char* kDevice = "device";
inline constexpr const char* kDeviceModel = "deviceModel";
inline constexpr const char* kDeviceTier = "deviceTier";
inline constexpr const char* kAdvertisingId = "advertisingId";
inline constexpr const char* kAppVersion = "appVersion";
inline constexpr const char* kTestBuild = "testBuild";
inline constexpr const char* kRelease = "release";
inline constexpr const char* kStartupFlags = "startupFlags";
inline constexpr const char* kSegment = "segment";
inline constexpr const char* kCohort = "cohort";
inline constexpr const char* kSource = "source";

// A player's record is {kProfile: {...}, kWins: {...}}.
inline constexpr const char* kProfile = "profile";
inline constexpr const char* kNickname = "nickname";
inline constexpr const char* kLevel = "level";  // Text.
inline constexpr const char* kLevelNumber = "levelNumber";
inline constexpr const char* kTier = "tier";
inline constexpr const char* kSkin = "skin";  // A PNG in Base64, as are the logos.
inline constexpr const char* kClanName = "clanName";
inline constexpr const char* kClanLogo = "clanLogo";
inline constexpr const char* kRating = "rating";            // Text.
inline constexpr const char* kFriendCount = "friendCount";  // Text.
inline constexpr const char* kTotalWins = "totalWins";
inline constexpr const char* kSocialId = "socialId";
inline constexpr const char* kWorn = "worn";    // Five {kKind, kName, kSkin}: cape, hat, boots, armour and mask.
inline constexpr const char* kBests = "bests";  // Three {kKind, kValue}: see kArenaBest.
inline constexpr const char* kKind = "kind";
inline constexpr const char* kValue = "value";
inline constexpr const char* kWins = "wins";  // By game mode, as text.

// The rest of the profile upload.
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kGems = "gems";
inline constexpr const char* kTotalCoins = "totalCoins";
inline constexpr const char* kTotalGems = "totalGems";
inline constexpr const char* kPurchases = "purchases";
inline constexpr const char* kKills = "kills";
inline constexpr const char* kDeaths = "deaths";
inline constexpr const char* kAccuracy = "accuracy";
inline constexpr const char* kSecondsPlayed = "secondsPlayed";
inline constexpr const char* kSecondsInMatches = "secondsInMatches";
inline constexpr const char* kRecentKills = "recentKills";
inline constexpr const char* kRecentDeaths = "recentDeaths";
inline constexpr const char* kWeaponStats = "weaponStats";

// A status; all its members are texts.
inline constexpr const char* kStatus = "status";  // Game mode + 10 * tier + 100 * room kind.
inline constexpr const char* kRoom = "room";
inline constexpr const char* kMap = "map";
inline constexpr const char* kIdleSeconds = "idleSeconds";
inline constexpr const char* kActiveSeconds = "activeSeconds";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kRoomKind = "roomKind";

// The friends poll.
inline constexpr const char* kWindowOpen = "windowOpen";
inline constexpr const char* kFriends = "friends";
inline constexpr const char* kReceived = "received";
inline constexpr const char* kSent = "sent";
inline constexpr const char* kStatuses = "statuses";
inline constexpr const char* kNotices = "notices";
inline constexpr const char* kMessages = "messages";
inline constexpr const char* kConfirmed = "confirmed";
// The ids of received messages that the game has stored; until it says so, the server sends them again.
inline constexpr const char* kStored = "stored";
inline constexpr const char* kText = "text";
inline constexpr const char* kTime = "time";

// Suggested players, in the order of their marks 1 to 3.
inline constexpr const char* kSocialFriends = "socialFriends";
inline constexpr const char* kNearby = "nearby";
inline constexpr const char* kSimilar = "similar";

// Clans.
inline constexpr const char* kName = "name";
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kLeader = "leader";
inline constexpr const char* kMembers = "members";
inline constexpr const char* kInvited = "invited";
inline constexpr const char* kInvitations = "invitations";

// Rankings. The lists are kFriends, kLeagueList, kTopList and kClans.
inline constexpr const char* kLeague = "league";  // The number of the season.
inline constexpr const char* kSecondsLeft = "secondsLeft";
inline constexpr const char* kLastSeason = "lastSeason";
inline constexpr const char* kPlace = "place";
inline constexpr const char* kRank = "rank";
inline constexpr const char* kScore = "score";
inline constexpr const char* kPoints = "points";
inline constexpr const char* kLeagueList = "leagueList";
inline constexpr const char* kTopList = "topList";
inline constexpr const char* kClans = "clans";
inline constexpr const char* kClanProfile = "clanProfile";

// The members of the server's settings that the server reads too.
inline constexpr const char* kFriendLimit = "friendLimit";
inline constexpr const char* kClanMemberLimit = "clanMemberLimit";
inline constexpr const char* kSegments = "segments";

// Small reports.
inline constexpr const char* kSeconds = "seconds";
// Names one ask for the daily gift, so that the answer to it can be asked for again once lost.
inline constexpr const char* kClaim = "claim";
inline constexpr const char* kStars = "stars";
inline constexpr const char* kComment = "comment";
inline constexpr const char* kStep = "step";
inline constexpr const char* kDetail = "detail";
inline constexpr const char* kShown = "shown";
inline constexpr const char* kFirstShown = "firstShown";
inline constexpr const char* kOpened = "opened";
}  // namespace key

// The states of a relation between two players.
inline constexpr const char* kOpenRelation = "open";
inline constexpr const char* kAcceptedRelation = "accepted";

// The kinds of a profile's bests.
inline constexpr const char* kArenaBest = "0";
inline constexpr const char* kCoopBest = "1";
inline constexpr const char* kOtherBest = "2";

}  // namespace quenzo::protocol
