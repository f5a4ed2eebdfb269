/*
 * Plays whole requests against a Backend in the same process and checks the replies, once for each
 * store that the suite is instantiated with. Before a test the fixture sets the clock, builds the
 * backend and registers Ann, Bob and Cat. Send signs a named action and returns the reply's text,
 * Ask parses that text, and the other helpers string such calls together. Time moves where a test
 * advances the clock, so ages and seasons come out exact. Many requests need an earlier one: a
 * token before a registration, an invitation before its acceptance, a friendship before messages.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/crypto.h"
#include "protocol/backend/configuration.h"
#include "server/backend/backend.h"
#include "server/backend/players/accounts.h"
#include "server/backend/players/fields.h"
#include "support/signed_requests.h"
#include "support/test_stores.h"

namespace quenzo::server {
namespace {

using protocol::kAlreadyReply;
using protocol::kFailureReply;
using protocol::kNoDataReply;

constexpr char kKey[] = "test key";
constexpr char kVersion[] = "0:12.0.0";
constexpr char kPicture[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
// The same, claiming to be 65,537 texels wide.
constexpr char kHugePicture[] =
    "iVBORw0KGgoAAAANSUhEUgABAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
constexpr double kWeek = 7 * 24 * 3600;

class Players : public testing::TestWithParam<TestStore> {
 protected:
  using Fields = decltype(Request::fields);

  void SetUp() override {
    const std::optional<std::string> found = TestStores::Database(GetParam());
    // The skip leaves SetUp at once, with no backend built, and the test's body is not run.
    if (!found) GTEST_SKIP() << "no PostgreSQL cluster is named: scripts/test starts one";
    database = *found;
    // The clock is set before anyone registers, so that times counted from the registration, such
    // as those in the gift tests, are exact to the second.
    Clock::Simulate(DateTime(2025, 1, 1));
    backend.emplace(data.path(), kKey, false, database);
    ann = Register("Ann");
    bob = Register("Bob");
    cat = Register("Cat");
  }

  // The signer is also named in the usual fields, unless they are given. A registration or sign-in offers the
  // signer's key, which the account that it answers with keeps.
  std::string Send(const std::string& signer, const std::string& name, Fields fields = {}) {
    const bool binds = name == action::kRegister || name == action::kSignIn;
    // Inserting leaves a key that is already there alone, so whatever the test gave wins. That is
    // how a case can sign as Bob and still name Ann in the id field.
    fields.insert({{protocol::kActionField, name},
                   {protocol::kVersionField, kVersion},
                   {key::kId, signer},
                   {key::kPlayer, signer},
                   {key::kTarget, signer}});
    if (binds) fields.emplace(protocol::kPublicKeyField, Hex::Encode(signer_.KeyOf(signer).PublicKey()));
    const std::string reply =
        backend->Handle(signer_.Sign(signer, fields, protocol::kActionPath, backend->Now().ToUnixSeconds())).body;
    // A number in reply to a registration or sign-in is the id of a new account. Its later
    // requests are signed under that id, so the signer must carry over the key that was offered
    // under the old name. A sign-in answered with an object adopts nothing.
    if (binds && TryParse<std::int64_t>(reply)) signer_.Adopt(reply, signer);
    return reply;
  }
  JsonValue Ask(const std::string& signer, const std::string& name, Fields fields = {}) {
    // Text that does not parse becomes a default JsonValue, so the expectation on it fails, rather
    // than an empty optional being read.
    return JsonValue::Parse(Send(signer, name, std::move(fields))).value_or(JsonValue());
  }

  static Fields Profile(const std::string& nickname, Fields fields = {}) {
    // These defaults give way to the given fields as in Send, so a test names just the field that
    // it wants to be different, such as a level of 32.
    fields.insert({{key::kNickname, nickname},
                   {key::kLevel, "3"},
                   {key::kRating, "0"},
                   {key::kSkin, ""},
                   {key::kSocialId, ""},
                   {key::kWorn, "[]"},
                   {key::kBests, "[]"}});
    return fields;
  }
  std::string Register(const std::string& nickname) {
    // The inner call fetches a token, which then signs the registration, and the reply to that is
    // the account's id. The nickname goes in as the device here, and becomes the player's name
    // with the upload below.
    const std::string id = Send(Send("", action::kToken), action::kRegister, {{key::kDevice, nickname}});
    EXPECT_EQ(Send(id, action::kUploadProfile, Profile(nickname)), kNoDataReply);
    return id;
  }
  void Befriend(const std::string& one, const std::string& other) {
    // The request has to come first: accepting a friend who has not asked is refused, as one of
    // the malformed cases shows.
    EXPECT_EQ(Send(one, action::kRequestFriend, {{key::kRecipient, other}}), kNoDataReply);
    EXPECT_EQ(Send(other, action::kAcceptFriend, {{key::kSender, one}}), kNoDataReply);
  }
  // The outbox holds messages that the player sends, and stored the ids of received messages that
  // the player's game has kept. A poll can carry both, and its reply brings confirmations and new
  // messages.
  JsonValue Poll(const std::string& player, const std::string& outbox = "[]", const std::string& stored = "[]") {
    return Ask(player, action::kPollFriends, {{key::kMessages, outbox}, {key::kStored, stored}});
  }
  // Led by Ann, with Bob in it.
  std::string FoundClan() {
    const std::string clan = Send(ann, action::kCreateClan, {{key::kName, "Owls"}, {key::kLogo, kPicture}});
    EXPECT_EQ(Send(ann, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, bob}}), kNoDataReply);
    EXPECT_EQ(Send(bob, action::kAcceptInvitation, {{key::kClan, clan}}), kNoDataReply);
    return clan;
  }
  void Submit(const std::string& player, int points) {
    // Points are sent together with the season that they belong to, so the current one is asked
    // for just before. Once a season has passed, an id read earlier would name the old one.
    const std::string season = Ask(player, action::kRefreshLeague)[key::kLeague].ToText();
    Send(player, action::kSubmitLeague, {{key::kPoints, std::to_string(points)}, {key::kLeague, season}});
  }
  void Serve(const std::string& settings) {
    // With lends a Call outside of any request, which lets a test write the settings document
    // directly. Tests do so before the requests that the limits should govern.
    backend->With([&](Call& call) { call.documents.Put("server_settings.json", settings); });
  }

  // Declared ahead of the backend, so that it is destroyed after it: the folder has to outlive the
  // backend that uses it. It also lets a test open a second backend on the same data.
  TemporaryFolder data;
  std::string database;
  std::optional<Backend> backend;
  RequestSigner signer_{kKey};
  std::string ann, bob, cat;
};

TEST_P(Players, ATokenRegistersOnceAndNotForLong) {
  const Fields device = {{key::kDevice, "phone"}};
  const std::string token = Send("", action::kToken);
  // Never used, so that its refusal at the end can come from its age alone, where the first token
  // is refused for having been used.
  const std::string stale = Send("", action::kToken);
  EXPECT_NE(Send(token, action::kRegister, device), kFailureReply);
  EXPECT_EQ(Send(token, action::kRegister, device), kFailureReply);
  Clock::Advance(601);
  EXPECT_EQ(Send(stale, action::kRegister, device), kFailureReply);
}

TEST_P(Players, OnlyAnUnknownAccountIsReplacedAtItsSignIn) {
  EXPECT_EQ(Send(ann, action::kSignIn, {{key::kStartupFlags, "0"}}), "{}");
  // No account has the id 5, so the sign-in makes a new one and answers with its number. Ann's
  // account is known, and she gets an object without a new id.
  EXPECT_TRUE(Ask("5", action::kSignIn, {{key::kStartupFlags, "0"}}).IsInt());
}

TEST_P(Players, AskingForTheGiftEarlyDoesNotPutItOff) {
  const auto elapsed = [&] { return Ask(ann, action::kCheckGift)[key::kSeconds].ToInt(); };
  // This is 23 hours to the second, at which the gift is not yet due. Asking now leaves the count
  // running, so a second later it reads 82,801 and not 1. That answer finds the gift due and
  // starts the count again, hence the 0 after it.
  Clock::Advance(82'800);
  EXPECT_EQ(elapsed(), 82'800);
  Clock::Advance(1);
  EXPECT_EQ(elapsed(), 82'801);
  EXPECT_EQ(elapsed(), 0);
}

// A game whose answer was lost asks again under the same claim, and is told again that the gift is due, once.
TEST_P(Players, AGiftClaimAskedAgainIsToldTheSameAndStartsNothingNew) {
  const auto elapsed = [&](const std::string& claim) {
    return Ask(ann, action::kCheckGift, {{key::kClaim, claim}})[key::kSeconds].ToInt();
  };
  Clock::Advance(82'801);
  EXPECT_EQ(elapsed("first"), 82'801);
  Clock::Advance(60);
  EXPECT_EQ(elapsed("first"), 82'801);
  // Only 60 seconds have passed since the gift was given, so this claim finds nothing due and is
  // not kept. The first one is still remembered on the next line.
  EXPECT_EQ(elapsed("second"), 60);
  EXPECT_EQ(elapsed("first"), 82'801);
  Clock::Advance(82'800);
  // The 60 seconds from before and these 82,800 make 82,860, so the gift is due. This claim takes
  // the place of the first, which is from then on answered like a new one.
  EXPECT_EQ(elapsed("third"), 82'860);
  EXPECT_EQ(elapsed("first"), 0) << "only the last claim that found the gift due is kept";
  EXPECT_EQ(elapsed("fourth"), 0);
  EXPECT_FALSE(Ask(ann, action::kCheckGift, {{key::kClaim, std::string(65, 'x')}}).IsObject());
}

TEST_P(Players, WhatIsMalformedOrNotAllowedIsRefusedAndChangesNothing) {
  // The clan has to exist with Ann leading, Bob a member and Cat outside. Otherwise the clan cases
  // would be refused for want of a clan, not for who is asking.
  const std::string clan = FoundClan();
  // Each row is one request that must fail. Some are bad values, such as a nickname of 21
  // characters or a level of 32; others are well formed but come from the wrong player, like Bob
  // renaming the clan or Ann uploading under Bob's id.
  const struct {
    std::string signer;
    const char* name;
    Fields fields;
  } cases[] = {
      {ann, action::kUploadProfile, Profile("x", {{key::kId, bob}})},
      {ann, action::kUploadProfile, Profile(std::string(21, 'x'))},
      {ann, action::kUploadProfile, Profile("\xff")},
      {ann, action::kUploadProfile, Profile("x", {{key::kLevel, "32"}})},
      {ann, action::kUploadProfile, Profile("x", {{key::kSkin, "bm90IGEgcGljdHVyZQ=="}})},
      {ann, action::kUploadProfile, Profile("x", {{key::kSkin, kHugePicture}})},
      {ann, action::kUploadAppearance, {{key::kWorn, R"([{"kind":0,"name":"","skin":""}])"}}},
      {"5", action::kPollFriends, {{key::kMessages, "[]"}}},
      {ann, action::kPollFriends, {{key::kMessages, "[1]"}}},
      {ann, action::kRequestFriend, {{key::kRecipient, ann}}},
      {ann, action::kRequestFriend, {{key::kRecipient, "5"}}},
      {ann, action::kAcceptFriend, {{key::kSender, cat}}},
      {ann, action::kInviteToGame, {{key::kTarget, cat}, {key::kNickname, "Ann"}}},
      {ann, action::kReportMatch, {{key::kMode, "9"}}},
      {ann, action::kSubmitLeague, {{key::kPoints, "-1"}, {key::kLeague, "0"}}},
      {ann, action::kCreateClan, {{key::kName, "Second"}, {key::kLogo, kPicture}}},
      {cat, action::kCreateClan, {{key::kName, " "}, {key::kLogo, kPicture}}},
      {cat, action::kJoinClan, {{key::kClan, clan}}},
      {cat, action::kClanData, {{key::kTarget, ann}}},
      {bob, action::kRenameClan, {{key::kClan, clan}, {key::kName, "Mine"}}},
      {bob, action::kRenameClan, {{key::kClan, clan}, {key::kName, "Mine"}, {key::kId, ann}}},
      {bob, action::kSetClanLogo, {{key::kClan, clan}, {key::kLogo, kPicture}}},
      {bob, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, cat}}},
      {bob, action::kCancelInvitation, {{key::kClan, clan}, {key::kTarget, cat}}},
      {bob, action::kExpelMember, {{key::kClan, clan}, {key::kTarget, ann}}},
      {bob, action::kDisbandClan, {{key::kClan, clan}}},
  };
  // What Ann can see of herself: her profile, her clan and her friends poll. The clock stands
  // still between the two readings, so a difference in the text means that a refused request left
  // something behind.
  const auto state = [&] {
    return Send(ann, action::kGetProfile) + Send(ann, action::kClanData) + Poll(ann).ToString();
  };
  const std::string before = state();
  for (const auto& [signer, name, fields] : cases)
    EXPECT_EQ(Send(signer, name, fields), kFailureReply) << name << " " << JsonValue::ObjectOf(fields);
  EXPECT_EQ(state(), before);
}

TEST_P(Players, CrossingRequestsMakeFriendsUpToTheLimit) {
  Serve(R"({"friendLimit": 1})");
  EXPECT_EQ(Send(ann, action::kRequestFriend, {{key::kRecipient, bob}}), kNoDataReply);
  EXPECT_EQ(Send(ann, action::kRequestFriend, {{key::kRecipient, bob}}), kAlreadyReply);
  // Ann's request to Bob is still waiting, so his own request to her makes them friends with no
  // acceptance.
  EXPECT_EQ(Send(bob, action::kRequestFriend, {{key::kRecipient, ann}}), kNoDataReply);
  EXPECT_EQ(Poll(ann)[key::kFriends], JsonValue(JsonList{bob}));

  // Ann already has her one friend, yet the request is taken and waits. It is the acceptance that
  // is refused, and the same request can be accepted once Bob has removed her.
  EXPECT_EQ(Send(cat, action::kRequestFriend, {{key::kRecipient, ann}}), kNoDataReply);
  EXPECT_EQ(Send(ann, action::kAcceptFriend, {{key::kSender, cat}}), kFailureReply);
  EXPECT_EQ(Send(bob, action::kRemoveFriend, {{key::kFriend, ann}}), kNoDataReply);
  EXPECT_EQ(Send(ann, action::kAcceptFriend, {{key::kSender, cat}}), kNoDataReply);
}

TEST_P(Players, AResentMessageArrivesOnceEvenAcrossARestartAndOnlyFromAFriend) {
  Befriend(ann, bob);
  const std::string outbox = fmt::format(R"([{{"to":"{}","text":"Hello","time":"17.50"}}])", bob);
  EXPECT_TRUE(Poll(ann, outbox)[key::kMessages][key::kConfirmed].Has("17.50"));
  // Cat is no friend of Bob's, and her message is confirmed all the same. It is kept from him:
  // further down he receives one message, not two.
  EXPECT_TRUE(Poll(cat, outbox)[key::kMessages][key::kConfirmed].Has("17.50"));
  // The new backend gets the same folder, key and database. Whatever the old one held only in
  // memory is gone, so the message has to have been stored.
  backend.reset();
  backend.emplace(data.path(), kKey, false, database);
  const auto received = [&](const std::string& stored) {
    const JsonValue poll = Poll(bob, "[]", stored);
    JsonList ids;
    // Messages come as a list of batches, each an object from the sending time to the message. The
    // ids are gathered since they are what the game sends back as stored.
    for (const JsonValue& batch : poll[key::kMessages][key::kReceived].AsList()) {
      for (const auto& [time, message] : batch.AsObject())
        ids.push_back(message[key::kId]);
    }
    return ids;
  };
  // Until Bob's game says that it has stored the message, a lost reply costs nothing.
  const JsonList first = received("[]");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(received("[]"), first);
  EXPECT_EQ(received(JsonValue(first).ToString()), JsonList());
  // Ann sends the message with the time 17.50 once more, after Bob has stored it. He gets nothing,
  // so the server still knows it as one already delivered.
  Poll(ann, outbox);
  EXPECT_EQ(received("[]"), JsonList());
  // Nobody else can say so for him.
  Poll(ann, fmt::format(R"([{{"to":"{}","text":"Again","time":"18"}}])", bob));
  const JsonList second = received("[]");
  ASSERT_EQ(second.size(), 1u);
  Poll(ann, "[]", JsonValue(second).ToString());
  EXPECT_EQ(received("[]"), second);
}

// A friend who sends without end fills neither the server nor the other's polls: a few hundred wait for each pair, and
// each poll carries a hundred of them, the rest coming as the earlier ones are stored.
TEST_P(Players, MessagesWaitInBoundedNumbersAndComeAHundredToAPoll) {
  Befriend(ann, bob);
  for (int batch = 0; batch < 5; ++batch) {
    JsonList outbox;
    for (int i = 0; i < 100; ++i) {
      // The times run from 0.0 to 4.99 and never repeat. Confirmations are keyed by time, so a
      // repeated one would leave fewer than 100 of them.
      outbox.push_back(JsonObject{{"to", bob}, {"text", "Hi"}, {"time", fmt::format("{}.{}", batch, i)}});
    }
    const JsonValue sent = Poll(ann, JsonValue(outbox).ToString());
    ASSERT_TRUE(sent.IsObject()) << sent.ToString();
    EXPECT_EQ(sent[key::kMessages][key::kConfirmed].AsObject().size(), 100u);
  }
  std::vector<std::size_t> counts;
  std::string stored = "[]";
  for (int poll = 0; poll < 4; ++poll) {
    JsonList ids;
    const JsonValue received = Poll(bob, "[]", stored);
    for (const JsonValue& batch : received[key::kMessages][key::kReceived].AsList()) {
      for (const auto& [time, message] : batch.AsObject())
        ids.push_back(message[key::kId]);
    }
    counts.push_back(ids.size());
    // Each poll reports the ids from the one before, which makes room for the next hundred.
    // Without this the same hundred would come again.
    stored = JsonValue(ids).ToString();
  }
  // All 500 messages were confirmed to Ann, but Bob gets 200 in all, so a confirmation does not
  // mean that the message will arrive.
  EXPECT_EQ(counts, (std::vector<std::size_t>{100, 100, 0, 0}));
}

// New accounts are made for anyone who asks, so there is a bound on them, which the server keeps count against.
TEST_P(Players, TheServerMakesAccountsUpToItsBound) {
  std::int64_t counted = 0;
  backend->With([&](Call& call) { counted = CountAccounts(call); });
  EXPECT_EQ(counted, 3);
  // The count is written one short of the bound, to spare making that many accounts. Dan takes the
  // last place and Eve is refused. An unknown id signing in would need a new account and is
  // refused too, while Ann's sign-in needs none.
  backend->With([&](Call& call) { call.database.Execute("UPDATE account_count SET total = ?", kMostAccounts - 1); });
  const std::string dan = Send(Send("", action::kToken), action::kRegister, {{key::kDevice, "Dan"}});
  EXPECT_TRUE(TryParse<std::int64_t>(dan)) << dan;
  EXPECT_EQ(Send(Send("", action::kToken), action::kRegister, {{key::kDevice, "Eve"}}), kFailureReply);
  EXPECT_EQ(Send("5", action::kSignIn, {{key::kStartupFlags, "0"}}), kFailureReply);
  EXPECT_EQ(Send(ann, action::kSignIn, {{key::kStartupFlags, "0"}}), "{}");
}

// A player's invitations come with their clans' logos, and a clan invites no more than it could take.
TEST_P(Players, InvitationsAreFewForAClanAndForAPlayer) {
  Serve(R"({"friendLimit": 100, "clanMemberLimit": 3})");
  const std::string clan = Send(ann, action::kCreateClan, {{key::kName, "Owls"}, {key::kLogo, kPicture}});
  const std::string dan = Register("Dan");
  const std::string eve = Register("Eve");
  for (const std::string& guest : {bob, cat, dan})
    EXPECT_EQ(Send(ann, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, guest}}), kNoDataReply);
  EXPECT_EQ(Send(ann, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, bob}}), kAlreadyReply);
  // With a limit of three members, three invitations may wait, even though Ann already fills one
  // place. Eve's would be the fourth, and goes through once Cat has declined hers.
  EXPECT_EQ(Send(ann, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, eve}}), kFailureReply);
  EXPECT_EQ(Send(cat, action::kDeclineInvitation, {{key::kClan, clan}}), kNoDataReply);
  EXPECT_EQ(Send(ann, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, eve}}), kNoDataReply);

  std::vector<std::string> answers;
  for (int i = 0; i < 17; ++i) {
    // A player who is in a clan cannot found another, so each of the 17 invitations needs a leader
    // of its own. Cat declined the first clan's, so she starts with none: 16 fit and the last is
    // refused.
    const std::string leader = Register(fmt::format("Lead{}", i));
    const std::string led =
        Send(leader, action::kCreateClan, {{key::kName, fmt::format("C{}", i)}, {key::kLogo, kPicture}});
    answers.push_back(Send(leader, action::kInviteToClan, {{key::kClan, led}, {key::kTarget, cat}}));
  }
  EXPECT_EQ(std::count(answers.begin(), answers.end(), kNoDataReply), 16);
  EXPECT_EQ(answers.back(), kFailureReply);
  EXPECT_EQ(Ask(cat, action::kListInvitations)[key::kInvitations].AsList().size(), 16u);
}

TEST_P(Players, ARoomIsShownToFriendsAndCountedForAll) {
  Befriend(ann, bob);
  Send(ann, action::kPresence,
       {{key::kStatus, "124"},
        {key::kRoom, "den"},
        {key::kMap, "7"},
        {key::kAppVersion, "12.0.0"},
        {key::kActiveSeconds, "12"}});
  Clock::Advance(5);
  const Fields ids = {{key::kIds, JsonValue(JsonList{ann}).ToString()}};
  EXPECT_EQ(Ask(bob, action::kStatuses, ids)[ann].ToString(),
            R"({"status":"124","room":"den","map":"7","appVersion":"12.0.0","idleSeconds":"5"})");
  // The same question from Cat, who is not Ann's friend, is answered without her rather than
  // refused.
  EXPECT_EQ(Send(cat, action::kStatuses, ids), "{}");
  EXPECT_EQ(Poll(bob)[key::kStatuses], Ask(bob, action::kStatuses, ids));

  // The counts are read with a plain GET that nobody signs. They hold numbers by map and no player
  // ids, unlike the statuses.
  const Request counts{.method = Method::Get, .path = std::string(protocol::kPlayerCountsPath) + "any.json"};
  EXPECT_EQ(backend->Handle(counts).body, R"({"4":{"7":1}})");
  // A report of activity that names neither room nor map takes Ann out of the counts.
  Send(ann, action::kActivity, {{key::kActiveSeconds, "30"}});
  EXPECT_EQ(backend->Handle(counts).body, "{}");
}

TEST_P(Players, AClanPassesToItsOldestMemberAndEndsWithItsLast) {
  const std::string clan = FoundClan();
  const Fields sameName = {{key::kName, "OWLS"}, {key::kLogo, kPicture}};
  // Clan names are compared without regard to case, so "OWLS" is taken while "Owls" exists.
  EXPECT_EQ(Send(cat, action::kCreateClan, sameName), "-1");
  Send(ann, action::kRemoveFromClan, {{key::kClan, clan}});
  EXPECT_EQ(Send(ann, action::kClanData), "-1");
  EXPECT_EQ(Ask(bob, action::kClanData)[key::kClan][key::kLeader], bob);

  // Cat's invitation is left open on purpose: when Bob, the last member, leaves, it has to
  // disappear along with the clan.
  Send(bob, action::kInviteToClan, {{key::kClan, clan}, {key::kTarget, cat}});
  EXPECT_EQ(Ask(cat, action::kListInvitations)[key::kInvitations].AsList().size(), 1);
  Send(bob, action::kRemoveFromClan, {{key::kClan, clan}});
  EXPECT_EQ(Send(cat, action::kListInvitations), R"({"invitations":[]})");
  // The name is free again, but the new clan's id is greater than the old one, so an id that a
  // game still remembers does not come to mean another clan.
  EXPECT_GT(Ask(cat, action::kCreateClan, sameName).ToInt(), std::stoi(clan));
}

TEST_P(Players, ASeasonsEndRecordsPlacesAndCutsPointsBack) {
  FoundClan();
  Befriend(bob, cat);
  Submit(ann, 3250);
  Submit(bob, 3500);
  Submit(cat, 40);
  const JsonValue boards = Ask(bob, action::kLeaderboards);
  EXPECT_EQ(boards[key::kTopList].AsList().front()[key::kNickname], "Bob");
  EXPECT_EQ(boards[key::kFriends].AsList().at(0)[key::kScore], 40);
  // Ann's 3250 and Bob's 3500. Cat's 40 count among Bob's friends but not here, as she is not in
  // the clan.
  EXPECT_EQ(boards[key::kClanProfile][key::kScore], 6750);
  EXPECT_EQ(boards[key::kClanProfile][key::kRank], 1);

  Clock::Advance(kWeek);
  const JsonValue next = Ask(ann, action::kRefreshLeague);
  EXPECT_EQ(next[key::kLeague].ToInt(), boards[key::kLeague].ToInt() + 1);
  EXPECT_EQ(next[key::kLastSeason][key::kPlace], 2);
  // Bob's score arrives late, under the season that has ended. The clan then stands at 6200, below
  // its earlier 6750, as points are cut back between seasons.
  Send(bob, action::kSubmitLeague, {{key::kPoints, "3520"}, {key::kLeague, boards[key::kLeague].ToText()}});
  EXPECT_EQ(Ask(bob, action::kPanelLists)[key::kClanProfile][key::kScore], 6200);
}

TEST_P(Players, TheLeagueListIsThePlayerThenTheNamedPlayersClosestInPointsWithTheirProfilesAndClans) {
  FoundClan();
  const std::string dan = Register("Dan");
  const std::string eve = Register("Eve");
  // Registered without a profile upload, so this player has no nickname. At 101 points it would be
  // the closest to Ann of all, and it must still be missing from the list.
  const std::string nameless = Send(Send("", action::kToken), action::kRegister, {{key::kDevice, "nameless"}});
  Submit(ann, 100);
  Submit(nameless, 101);
  Submit(eve, 105);
  Submit(cat, 95);
  Submit(bob, 130);
  Submit(dan, 500);
  // Eve and Cat stand as close to Ann, the lower id first.
  std::vector<std::string> closest = {eve, cat};
  // Eve and Cat are both 5 points away, Bob is 30 and Dan 400. The ids are compared as numbers,
  // because as text "10" would come before "9".
  if (std::stoll(cat) < std::stoll(eve)) std::swap(closest[0], closest[1]);
  const std::vector<std::string> expected = {ann, closest[0], closest[1], bob, dan};
  const JsonValue league = Ask(ann, action::kLeaderboards)[key::kLeagueList];
  std::vector<std::string> ids;
  for (const JsonValue& row : league.AsList())
    ids.push_back(row[key::kId].ToText());
  EXPECT_EQ(ids, expected);
  const std::map<std::string, std::tuple<std::string, int, std::string>> rows = {{ann, {"Ann", 100, "Owls"}},
                                                                                 {bob, {"Bob", 130, "Owls"}},
                                                                                 {cat, {"Cat", 95, ""}},
                                                                                 {dan, {"Dan", 500, ""}},
                                                                                 {eve, {"Eve", 105, ""}}};
  for (const JsonValue& row : league.AsList()) {
    const auto& [nickname, score, clan] = rows.at(row[key::kId].ToText());
    EXPECT_EQ(row[key::kNickname], nickname);
    EXPECT_EQ(row[key::kScore], score);
    EXPECT_EQ(row[key::kLevel], "3");
    EXPECT_EQ(row[key::kClanName], clan);
    EXPECT_EQ(row[key::kLogo], clan.empty() ? "" : kPicture);
  }
}

// A clan counts the league points of its members: those that a founder or a newcomer brings, those that they score
// later, and no more those of one who has left.
TEST_P(Players, AClansPointsFollowTheLeaguePointsOfItsMembers) {
  const auto clanPoints = [&] {
    const JsonValue clans = Ask(cat, action::kLeaderboards)[key::kClans];
    // Anything but exactly one clan gives -1, which matches none of the expected sums.
    return clans.AsList().size() == 1 ? clans.AsList()[0][key::kScore].ToInt() : -1;
  };
  // Both score before the clan exists, so the 42 must come from points that they bring along.
  // Ann's 50 later replaces her 30, giving 62, and Bob takes his 12 away with him.
  Submit(ann, 30);
  Submit(bob, 12);
  const std::string clan = FoundClan();
  EXPECT_EQ(clanPoints(), 42) << "the points brought in";
  Submit(ann, 50);
  EXPECT_EQ(clanPoints(), 62) << "a member's new points";
  Send(bob, action::kRemoveFromClan, {{key::kClan, clan}});
  EXPECT_EQ(clanPoints(), 50) << "the points of one who left";
  Submit(bob, 90);
  EXPECT_EQ(clanPoints(), 50) << "the points of one who left";
}

TEST_P(Players, PlayersAreFoundByNameIdAndSocialNetwork) {
  Send(bob, action::kUploadProfile, Profile("Bob", {{key::kSocialId, "b0b"}, {key::kSkin, kPicture}}));
  Send(bob, action::kUploadProfile, Profile("Bobby", {{key::kSocialId, "b0b"}}));
  const auto only = [](const JsonValue& list) { return list.AsList().size() == 1 ? list.AsList()[0] : JsonValue(); };
  // "OBB" is found inside "Bobby", whatever the case. It is not in "Bob", so the search goes by
  // the newer nickname.
  EXPECT_EQ(only(Ask(ann, action::kSearch, {{key::kQuery, "OBB"}}))[key::kSkin], kPicture);
  EXPECT_EQ(only(Ask(ann, action::kSearch, {{key::kQuery, cat}}))[key::kId], cat);
  // The percent sign is a wildcard in SQL's LIKE. Here it must count as an ordinary character, or
  // it would match everybody.
  EXPECT_EQ(Send(ann, action::kSearch, {{key::kQuery, "%"}}), "[]");
  EXPECT_EQ(only(Ask(bob, action::kSearch, {{key::kQuery, bob}}))[key::kId], bob);
  EXPECT_EQ(Send(bob, action::kSearch, {{key::kQuery, "bob"}}), "[]") << "his own name found him";
  EXPECT_EQ(only(Ask(ann, action::kSocialLookup, {{key::kIds, R"(["b0b", ""])"}}))[key::kId], bob);

  Befriend(ann, bob);
  // All three players are at level 3. Bob is now Ann's friend and is no longer suggested, which
  // leaves Cat.
  EXPECT_EQ(only(Ask(ann, action::kSuggest, {{key::kLevel, "3"}})[key::kSimilar])[key::kId], cat);
}

TEST_P(Players, APushRegistrationIsSignedByTheAccountThatItNames) {
  const auto registration = [&](const std::string& signer, const std::string& player) {
    // Signed directly and not through Send, since a registration goes to a path of its own and
    // carries no action name. The signature covers that path.
    return signer_.Sign(signer, {{key::kToken, "AB12"}, {key::kPlayer, player}}, protocol::path::kPushRegister,
                        backend->Now().ToUnixSeconds());
  };
  EXPECT_EQ(backend->Handle(registration(ann, ann)).body, kNoDataReply);
  EXPECT_EQ(backend->Handle(registration(ann, bob)).body, kFailureReply);
  // The withdrawal is sent unsigned and names the registration by its token alone.
  EXPECT_EQ(backend->Handle({.path = protocol::path::kPushWithdraw, .fields = {{key::kToken, "AB12"}}}).body, "1");
}

// Without this the suite has no stores to run on, and none of the TEST_P bodies above would be
// executed.
INSTANTIATE_TEST_SUITE_P(BackendStores, Players, testing::ValuesIn(kEveryStore), &TestStores::Name);

}  // namespace
}  // namespace quenzo::server
