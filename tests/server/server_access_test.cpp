// Every route that acts for an account, tried over HTTP as an attacker would: a request signed by another account's
// key, one sealed with the game's key alone, one with no signature, a stale one, one with a field changed after it was
// signed, and a replay of the owner's own; and within a session, one tagged in another account's session, one with a
// field changed after it was tagged, and a replay. Only the owner's own request, sent once, is carried out; a field
// that the address adds to it changes nothing.

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

#include "engine/base/log.h"
#include "engine/device/settings.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/wire_names.h"
#include "server/backend/players/accounts.h"
#include "server/backend/signatures.h"
#include "server/server.h"
#include "support/signed_requests.h"
#include "support/test_folders.h"
#include "support/test_stores.h"

namespace quenzo::server {
namespace {

namespace action = protocol::action;
namespace key = protocol::key;
using Fields = protocol::FormFields;

constexpr char kKey[] = "access key";
constexpr char kVersion[] = "0:12.0.0";
constexpr char kPicture[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// The owner, who is friends with the other; the third has asked the owner to be friends. `clan` is set by a row's
// preparation.
struct World {
  std::string owner;
  std::string other;
  std::string third;
  std::string clan;
};

// On each store: SQLite in the test's folder, and PostgreSQL where a cluster is named.
class ServerAccessJourney : public testing::TestWithParam<TestStore> {
 public:
  void SetUp() override {
    if (!database_) GTEST_SKIP() << "no PostgreSQL cluster is named: scripts/test starts one";
  }

  struct Answer {
    int status = 0;
    std::string body;
  };

  Answer Post(const std::string& path, const Fields& fields, const std::string& query = {}) {
    httplib::Client client("127.0.0.1", server.httpPort());
    const httplib::Result result =
        client.Post(path + query, RequestSigner::Encode(fields), "application/x-www-form-urlencoded");
    if (!result) return {};
    return {result->status, result->body};
  }
  // Signed by `signer`'s own key at the server's time, unless a key or a time is given.
  Fields Signed(const std::string& signer, Fields fields, const std::string& path = protocol::kActionPath,
                const Ed25519Key* key = nullptr, std::int64_t age = 0) {
    fields[protocol::kSignerField] = signer;
    fields[protocol::kVersionField] = kVersion;
    const std::int64_t stamp = server.backend().Now().ToUnixSeconds() - age;
    return signer_.SignWith(key ? *key : signer_.KeyOf(signer), std::move(fields), path, stamp).fields;
  }
  // Within `session` of `signer`, at the server's time.
  Fields Tagged(const std::string& signer, const RequestSigner::Session& session, Fields fields,
                const std::string& path = protocol::kActionPath) {
    fields[protocol::kVersionField] = kVersion;
    return signer_.Tag(signer, session, std::move(fields), path, server.backend().Now().ToUnixSeconds()).fields;
  }
  RequestSigner::Session OpenSession(const std::string& account) {
    const X25519Key exchange = X25519Key::Generate();
    return RequestSigner::SessionFrom(
        account, exchange, Post(protocol::kActionPath, Signed(account, RequestSigner::SessionOffer(exchange))).body);
  }
  std::string Act(const std::string& signer, const std::string& name, Fields fields) {
    fields[protocol::kActionField] = name;
    return Post(protocol::kActionPath, Signed(signer, std::move(fields))).body;
  }

  std::string Register(const std::string& nickname) {
    const std::string token = Post(protocol::kActionPath, {{protocol::kActionField, action::kToken}}).body;
    signer_.Adopt(token, nickname);
    const std::string id = Act(token, action::kRegister, RegistrationFields(nickname));
    signer_.Adopt(id, nickname);
    EXPECT_EQ(Act(id, action::kUploadProfile,
                  {{key::kId, id},
                   {key::kNickname, nickname},
                   {key::kLevel, "3"},
                   {key::kRating, "0"},
                   {key::kSkin, ""},
                   {key::kSocialId, ""},
                   {key::kWorn, "[]"},
                   {key::kBests, "[]"}}),
              protocol::kNoDataReply);
    return id;
  }
  Fields RegistrationFields(const std::string& nickname) {
    return {{key::kDevice, nickname}, {protocol::kPublicKeyField, Hex::Encode(signer_.KeyOf(nickname).PublicKey())}};
  }
  World MakeWorld() {
    const std::string tag = std::to_string(++worlds_);
    World world{Register("Own" + tag), Register("Oth" + tag), Register("Thi" + tag)};
    EXPECT_EQ(Act(world.owner, action::kRequestFriend, {{key::kId, world.owner}, {key::kRecipient, world.other}}),
              protocol::kNoDataReply);
    EXPECT_NE(Act(world.other, action::kAcceptFriend, {{key::kPlayer, world.other}, {key::kSender, world.owner}}),
              protocol::kFailureReply);
    EXPECT_EQ(Act(world.third, action::kRequestFriend, {{key::kId, world.third}, {key::kRecipient, world.owner}}),
              protocol::kNoDataReply);
    return world;
  }
  // The owner leads a clan that the other belongs to.
  void FoundClan(World& world) {
    world.clan = Act(world.owner, action::kCreateClan,
                     {{key::kId, world.owner}, {key::kName, "Clan" + world.owner}, {key::kLogo, kPicture}});
    InviteAndAccept(world.owner, world.other, world.clan);
  }
  // The other leads a clan and has invited the owner.
  void InviteOwner(World& world) {
    world.clan = Act(world.other, action::kCreateClan,
                     {{key::kId, world.other}, {key::kName, "Clan" + world.other}, {key::kLogo, kPicture}});
    EXPECT_EQ(Act(world.other, action::kInviteToClan,
                  {{key::kId, world.other}, {key::kClan, world.clan}, {key::kTarget, world.owner}}),
              protocol::kNoDataReply);
  }
  void InviteAndAccept(const std::string& leader, const std::string& guest, const std::string& clan) {
    EXPECT_EQ(Act(leader, action::kInviteToClan, {{key::kId, leader}, {key::kClan, clan}, {key::kTarget, guest}}),
              protocol::kNoDataReply);
    EXPECT_EQ(Act(guest, action::kAcceptInvitation, {{key::kPlayer, guest}, {key::kClan, clan}}),
              protocol::kNoDataReply);
  }

  const TemporaryFolder data;
  const std::optional<std::string> database_ = TestStores::Database(GetParam());
  Server server{{.dataFolder = data.path(),
                 .database = database_.value_or(""),
                 .httpPort = 0,
                 .roomPort = 0,
                 .signingKey = kKey,
                 .runRooms = false}};
  RequestSigner signer_{kKey};
  int worlds_ = 0;
};

// A route of the table in docs/server.md: its path and action, what it needs beforehand, its fields, and the field that
// a tamperer changes.
struct Row {
  const char* action = nullptr;  // Null for a path of its own.
  const char* path = protocol::kActionPath;
  void (ServerAccessJourney::*prepare)(World&) = nullptr;
  Fields (*fields)(const World&) = nullptr;
  const char* changed = nullptr;
};

// Where a field names an account, the tamperer names the third player instead, or changes a number.
std::string Changed(const World& world, const std::string& value) {
  if (value == world.owner || value == world.other || value == world.clan) return world.third;
  if (TryParse<std::int64_t>(value)) return value + "1";
  return value + "x";
}

TEST_P(ServerAccessJourney, EveryRouteThatActsForAnAccountIsCarriedOutOnlyForItsOwnersFreshSignature) {
  using W = const World&;
  constexpr const char* kAct = protocol::kActionPath;
  const Row rows[] = {
      {action::kSignIn, kAct, nullptr, [](W) -> Fields { return {{key::kStartupFlags, "0"}}; }, key::kStartupFlags},
      {action::kGetProfile, kAct, nullptr, [](W w) -> Fields { return {{key::kId, w.other}}; }, key::kId},
      {action::kRecords, kAct, nullptr,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kIds, "[\"" + w.other + "\"]"}}; }, key::kIds},
      {action::kUploadProfile, kAct, nullptr,
       [](W w) -> Fields {
         return {{key::kId, w.owner}, {key::kNickname, "Renamed"}, {key::kLevel, "4"}, {key::kRating, "1"},
                 {key::kSkin, ""},    {key::kSocialId, ""},        {key::kWorn, "[]"}, {key::kBests, "[]"}};
       },
       key::kNickname},
      {action::kUploadAppearance, kAct, nullptr, [](W) -> Fields { return {{key::kWorn, "[]"}, {key::kId, ""}}; },
       key::kWorn},
      {action::kReportMatch, kAct, nullptr, [](W) -> Fields { return {{key::kMode, "1"}}; }, key::kMode},
      {action::kCheckGift, kAct, nullptr, [](W w) -> Fields { return {{key::kId, w.owner}}; }, key::kId},
      {action::kRateGame, kAct, nullptr,
       [](W) -> Fields { return {{key::kStars, "5"}, {key::kComment, "fine"}, {key::kAppVersion, "1"}}; }, key::kStars},
      {action::kReportLinkOffer, kAct, nullptr, [](W) -> Fields { return {{key::kShown, "1"}}; }, key::kShown},
      {action::kPresence, kAct, nullptr,
       [](W w) -> Fields {
         return {{key::kId, w.owner}, {key::kStatus, "1"},     {key::kRoom, "r"},
                 {key::kMap, "m"},    {key::kAppVersion, "1"}, {key::kActiveSeconds, "5"}};
       },
       key::kStatus},
      {action::kActivity, kAct, nullptr, [](W) -> Fields { return {{key::kActiveSeconds, "5"}}; }, key::kActiveSeconds},
      {action::kStatuses, kAct, nullptr,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kIds, "[\"" + w.other + "\"]"}}; }, key::kId},
      {action::kStatusesAndClans, kAct, nullptr,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kIds, "[\"" + w.other + "\"]"}}; }, key::kId},
      {action::kPollFriends, kAct, nullptr, [](W) -> Fields { return {{key::kMessages, "[]"}, {key::kStored, "[]"}}; },
       key::kStored},
      {action::kRequestFriend, kAct, nullptr,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kRecipient, w.third}}; }, key::kRecipient},
      {action::kAcceptFriend, kAct, nullptr,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}, {key::kSender, w.third}}; }, key::kSender},
      {action::kDeclineFriend, kAct, nullptr, [](W w) -> Fields { return {{key::kFriend, w.third}}; }, key::kFriend},
      {action::kRemoveFriend, kAct, nullptr, [](W w) -> Fields { return {{key::kFriend, w.other}}; }, key::kFriend},
      {action::kClearRequests, kAct, nullptr, [](W) -> Fields { return {{key::kId, ""}}; }, key::kId},
      {action::kInviteToGame, kAct, nullptr,
       [](W w) -> Fields { return {{key::kTarget, w.other}, {key::kNickname, "O"}}; }, key::kTarget},
      {action::kSearch, kAct, nullptr, [](W) -> Fields { return {{key::kQuery, "Oth"}}; }, key::kQuery},
      {action::kSuggest, kAct, nullptr, [](W) -> Fields { return {{key::kLevel, "3"}, {key::kNearby, "[]"}}; },
       key::kLevel},
      {action::kSocialLookup, kAct, nullptr, [](W w) -> Fields { return {{key::kId, w.owner}, {key::kIds, "[]"}}; },
       key::kId},
      {action::kCreateClan, kAct, nullptr,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kName, "New" + w.owner}, {key::kLogo, kPicture}}; },
       key::kName},
      {action::kJoinClan, kAct, &ServerAccessJourney::InviteOwner,
       [](W w) -> Fields { return {{key::kTarget, w.owner}, {key::kClan, w.clan}}; }, key::kClan},
      {action::kRenameClan, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kName, "Re" + w.owner}}; },
       key::kName},
      {action::kSetClanLogo, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kLogo, kPicture}}; }, key::kClan},
      {action::kDisbandClan, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}}; }, key::kClan},
      {action::kClanData, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kTarget, w.owner}}; }, key::kTarget},
      {action::kRemoveFromClan, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kTarget, w.other}}; },
       key::kTarget},
      {action::kExpelMember, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kTarget, w.other}}; },
       key::kTarget},
      {action::kInviteToClan, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kTarget, w.third}}; },
       key::kTarget},
      {action::kCancelInvitation, kAct, &ServerAccessJourney::FoundClan,
       [](W w) -> Fields { return {{key::kId, w.owner}, {key::kClan, w.clan}, {key::kTarget, w.other}}; }, key::kClan},
      {action::kListInvitations, kAct, &ServerAccessJourney::InviteOwner,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}}; }, key::kPlayer},
      {action::kAcceptInvitation, kAct, &ServerAccessJourney::InviteOwner,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}, {key::kClan, w.clan}}; }, key::kClan},
      {action::kDeclineInvitation, kAct, &ServerAccessJourney::InviteOwner,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}, {key::kClan, w.clan}}; }, key::kClan},
      {action::kRefreshLeague, kAct, nullptr, [](W) -> Fields { return {{key::kId, ""}}; }, key::kId},
      {action::kSubmitLeague, kAct, nullptr, [](W) -> Fields { return {{key::kPoints, "10"}, {key::kLeague, "0"}}; },
       key::kPoints},
      {action::kLeaderboards, kAct, nullptr, [](W) -> Fields { return {{key::kId, ""}}; }, key::kId},
      {action::kFriendsScreenLists, kAct, nullptr, [](W w) -> Fields { return {{key::kId, w.owner}}; }, key::kId},
      {action::kRoomTicket, kAct, nullptr, [](W) -> Fields { return {{key::kId, ""}}; }, key::kId},
      {action::kPanelLists, kAct, nullptr, [](W w) -> Fields { return {{key::kId, w.owner}}; }, key::kId},
      {nullptr, protocol::path::kPushRegister, nullptr,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}, {key::kToken, "T" + w.owner}}; }, key::kToken},
      {nullptr, protocol::path::kPushInvite, nullptr,
       [](W w) -> Fields { return {{key::kPlayer, w.owner}, {key::kTarget, w.other}, {key::kNickname, "O"}}; },
       key::kTarget},
  };

  for (const Row& row : rows) {
    const std::string name = row.action ? row.action : row.path;
    // A world made for the row, and the fields that its owner sends there.
    const auto prepared = [&](World& world) {
      world = MakeWorld();
      if (row.prepare) (this->*row.prepare)(world);
      Fields fields = row.fields(world);
      if (row.action) fields[protocol::kActionField] = row.action;
      // A sign-in offers the key that it is signed by.
      if (name == action::kSignIn) {
        fields[protocol::kPublicKeyField] = Hex::Encode(signer_.KeyOf(world.owner).PublicKey());
      }
      return fields;
    };
    World world;
    Fields fields = prepared(world);
    const auto refused = [&](const Fields& sent, const char* attempt) {
      const Answer answer = Post(row.path, sent);
      EXPECT_TRUE(answer.status == 200 && answer.body == protocol::kFailureReply)
          << name << ", " << attempt << ": " << answer.status << " " << answer.body.substr(0, 80);
    };

    refused(Signed(world.owner, fields, row.path, &signer_.KeyOf(world.other)), "signed by another account");
    Fields sealedOnly = Signed(world.owner, fields, row.path);
    sealedOnly.erase(protocol::kSignatureField);
    refused(sealedOnly, "sealed with the game's key alone");
    Fields unsigned_ = fields;
    unsigned_[protocol::kSignerField] = world.owner;
    refused(unsigned_, "signed by nobody");
    refused(Signed(world.owner, fields, row.path, nullptr, 2 * protocol::kStampToleranceSeconds), "stale");
    Fields tampered = Signed(world.owner, fields, row.path);
    tampered[row.changed] = Changed(world, tampered[row.changed]);
    refused(tampered, "a field changed");

    // The address's field would change the request if it counted: the signature would no longer fit.
    const Fields own = Signed(world.owner, fields, row.path);
    const std::string query = fmt::format("?{}={}", row.changed, Changed(world, own.at(row.changed)));
    const Answer answer = Post(row.path, own, query);
    EXPECT_TRUE(answer.status == 200 && answer.body != protocol::kFailureReply)
        << name << ", the owner's own: " << answer.status << " " << answer.body;
    refused(own, "replayed");

    // Within a session the same holds, in a world of its own: the owner's own request is carried out once. A session
    // stands for the key only where the key is checked alone, so a sign-in, which proves the key that it offers, is
    // refused within one.
    fields = prepared(world);
    const RequestSigner::Session ownSession = OpenSession(world.owner);
    const char* const notHeld = name == action::kSignIn ? protocol::kFailureReply : protocol::kNewSessionReply;
    const auto sentBack = [&](const Fields& sent, const char* attempt) {
      const Answer answer = Post(row.path, sent);
      EXPECT_TRUE(answer.status == 200 && answer.body == notHeld)
          << name << ", " << attempt << ": " << answer.status << " " << answer.body.substr(0, 80);
    };
    sentBack(Tagged(world.owner, OpenSession(world.other), fields, row.path), "within another account's session");
    Fields changedWithin = Tagged(world.owner, ownSession, fields, row.path);
    changedWithin[row.changed] = Changed(world, changedWithin[row.changed]);
    // The seal only shows that the game made a request, and its key is in every copy of the game.
    changedWithin[protocol::kSealField] =
        protocol::SealRequest(kKey, protocol::CanonicalRequest("POST", row.path, changedWithin));
    sentBack(changedWithin, "a field changed within the session");
    const Fields within = Tagged(world.owner, ownSession, fields, row.path);
    if (name == action::kSignIn) {
      refused(within, "a sign-in within a session");
      continue;
    }
    const Answer served = Post(row.path, within);
    EXPECT_TRUE(served.status == 200 && served.body != protocol::kFailureReply &&
                served.body != protocol::kNewSessionReply)
        << name << ", the owner's own within the session: " << served.status << " " << served.body;
    refused(within, "replayed within the session");
  }
}

// What any address may ask, each with fields that a game sends, and asked twice, as a write that finds its row kept
// does: every one is served on each store. The journey above covers what acts for an account.
TEST_P(ServerAccessJourney, EveryOpenRouteIsServedOnEachStore) {
  const std::string ann = Register("Ann");
  const Fields device = {{key::kDevice, "phone"}, {key::kToken, "push-token"}};
  const struct {
    const char* path;
    Fields fields;
  } posts[] = {
      {protocol::kActionPath, {{protocol::kActionField, action::kToken}}},
      {protocol::kActionPath, {{protocol::kActionField, action::kTime}}},
      {protocol::kActionPath, {{protocol::kActionField, action::kCheckVersion}, {protocol::kVersionField, kVersion}}},
      {protocol::kActionPath,
       {{protocol::kActionField, protocol::kCheckInAction}, {protocol::kVersionField, kVersion}}},
      {protocol::kActionPath, {{protocol::kActionField, action::kQuestSchedule}, {protocol::kVersionField, kVersion}}},
      {protocol::kActionPath, {{protocol::kActionField, action::kAssignSettings}, {key::kDevice, "phone"}}},
      {protocol::path::kFunnel, {{key::kDevice, "phone"}, {key::kStep, "2"}, {key::kDetail, "first"}}},
      {protocol::path::kPushToken, device},
      {protocol::path::kPushCheck, device},
      {protocol::path::kPushWithdraw, device},
      {protocol::kServerCodePath, {{key::kId, ann}}},
      {protocol::path::kBackupTime, {}},
  };
  for (const auto& [path, fields] : posts) {
    for (int time = 0; time < 2; ++time) {
      const Answer answer = Post(path, fields);
      EXPECT_EQ(answer.status, 200) << path << " " << fields.begin()->second << ": " << answer.body.substr(0, 80);
    }
  }
  httplib::Client client("127.0.0.1", server.httpPort());
  for (const char* path : {protocol::kHealthPath, "/metrics", protocol::kPlayerCountsPath}) {
    const httplib::Result got = client.Get(path);
    ASSERT_TRUE(got) << path;
    EXPECT_EQ(got->status, 200) << path << ": " << got->body.substr(0, 80);
  }
}

// The log, at every level, names what was asked and by which account, and holds none of the secrets of a request: a
// registration's token, signatures, seals, nonces, a device's push token, and a session's exchange, id, tags and key,
// refused or served.
TEST_P(ServerAccessJourney, NoLevelOfTheLogHoldsATokenOrASecret) {
  std::vector<std::string> lines;
  std::mutex linesMutex;
  const int handler = Log::AddHandler([&](LogLevel, std::string_view line) {
    const std::lock_guard lock(linesMutex);
    lines.emplace_back(line);
  });
  const std::string token = Post(protocol::kActionPath, {{protocol::kActionField, action::kToken}}).body;
  signer_.Adopt(token, "Ann");
  Fields registration = RegistrationFields("Ann");
  registration[protocol::kActionField] = action::kRegister;
  const Fields registering = Signed(token, registration);
  const std::string ann = Post(protocol::kActionPath, registering).body;
  ASSERT_TRUE(TryParse<std::int64_t>(ann)) << ann;
  EXPECT_EQ(Post(protocol::kActionPath, registering).body, protocol::kFailureReply) << "replayed";
  signer_.Adopt(ann, "Ann");
  const Fields pushing =
      Signed(ann, {{key::kPlayer, ann}, {key::kToken, "secret-push-token"}}, protocol::path::kPushRegister);
  EXPECT_EQ(Post(protocol::path::kPushRegister, pushing).body, protocol::kNoDataReply);
  Fields forged = pushing;
  forged[protocol::kSignatureField] = std::string(2 * Ed25519Key::kSignatureSize, 'a');
  EXPECT_EQ(Post(protocol::path::kPushRegister, forged).body, protocol::kFailureReply);
  const X25519Key exchange = X25519Key::Generate();
  const Fields opening = Signed(ann, RequestSigner::SessionOffer(exchange));
  const std::string opened = Post(protocol::kActionPath, opening).body;
  const RequestSigner::Session session = RequestSigner::SessionFrom(ann, exchange, opened);
  const Fields within =
      Tagged(ann, session, {{key::kPlayer, ann}, {key::kToken, "secret-push-token"}}, protocol::path::kPushRegister);
  EXPECT_EQ(Post(protocol::path::kPushRegister, within).body, protocol::kNoDataReply);
  Fields forgedWithin = within;
  forgedWithin[protocol::kTagField] = std::string(64, 'a');
  EXPECT_EQ(Post(protocol::path::kPushRegister, forgedWithin).body, protocol::kNewSessionReply);
  Log::RemoveHandler(handler);

  const std::lock_guard lock(linesMutex);
  EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(ann) != std::string::npos; }))
      << "the account is named";
  for (const Fields& sent : {registering, pushing, forged, opening, within, forgedWithin}) {
    for (const char* field :
         {protocol::kSignerField, protocol::kSignatureField, protocol::kSealField, protocol::kNonceField, key::kToken,
          protocol::kExchangeKeyField, protocol::kSessionField, protocol::kTagField}) {
      if (!sent.contains(field) || sent.at(field) == ann) continue;
      for (const std::string& line : lines)
        EXPECT_EQ(line.find(sent.at(field)), std::string::npos) << field << " in: " << line;
    }
  }
  const std::string serverHalf = JsonValue::Parse(opened)->Get(protocol::kExchangeKeyField).AsString();
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(serverHalf), std::string::npos) << "the server's half in: " << line;
    EXPECT_EQ(line.find(Hex::Encode(session.key)), std::string::npos) << "the session's key in: " << line;
  }
}

// A registration binds the key that it offers and is signed by; an account made before accounts had keys takes the key
// of its first sign-in, and no other key after that.
TEST_P(ServerAccessJourney, ARegistrationAndAnOlderAccountsFirstSignInBindTheirKey) {
  const std::string token = Post(protocol::kActionPath, {{protocol::kActionField, action::kToken}}).body;
  Fields registration = RegistrationFields("Ann");
  registration[protocol::kActionField] = action::kRegister;
  EXPECT_EQ(Post(protocol::kActionPath, Signed(token, registration, protocol::kActionPath, &signer_.KeyOf("Eve"))).body,
            protocol::kFailureReply);
  const std::string ann =
      Post(protocol::kActionPath, Signed(token, registration, protocol::kActionPath, &signer_.KeyOf("Ann"))).body;
  ASSERT_TRUE(TryParse<std::int64_t>(ann)) << ann;
  signer_.Adopt(ann, "Ann");
  EXPECT_EQ(Act(ann, action::kReportMatch, {{key::kMode, "1"}}), protocol::kNoDataReply);

  std::string older;
  server.backend().With([&](Call& call) { older = std::to_string(CreateAccount(call)); });
  EXPECT_EQ(Act(older, action::kReportMatch, {{key::kMode, "1"}}), protocol::kFailureReply);
  const auto signIn = [&](const std::string& keyOwner) {
    signer_.Adopt(older, keyOwner);
    return Act(
        older, action::kSignIn,
        {{key::kStartupFlags, "0"}, {protocol::kPublicKeyField, Hex::Encode(signer_.KeyOf(keyOwner).PublicKey())}});
  };
  EXPECT_EQ(signIn("Old"), "{}");
  EXPECT_EQ(signIn("Eve"), protocol::kFailureReply);
  EXPECT_EQ(signIn("Old"), "{}");
  EXPECT_EQ(Act(older, action::kReportMatch, {{key::kMode, "1"}}), protocol::kNoDataReply);
}

// An account is named by its id as the server wrote it. Other spellings of the same id (leading zeros, a sign, spaces)
// are refused, even signed by the account's own key, and the server remembers no key for them: one request each,
// with nothing but the game's seal, would otherwise have grown its memory by the length of the spelling.
TEST_P(ServerAccessJourney, AnAccountIsNamedOneWayOnlyAndItsOtherSpellingsAreRememberedNowhere) {
  const std::string ann = Register("Ann");
  EXPECT_EQ(Act(ann, action::kReportMatch, {{key::kMode, "1"}}), protocol::kNoDataReply);
  const std::size_t kept = server.backend().signatures().keysKept();
  const std::string padding(64 * 1024, '0');
  for (const std::string& spelling : {"0" + ann, "+" + ann, " " + ann, ann + " ", padding + ann}) {
    signer_.Adopt(spelling, "Ann");
    EXPECT_EQ(Act(spelling, action::kReportMatch, {{key::kMode, "1"}}), protocol::kFailureReply) << spelling.size();
    Fields forged = Signed(spelling, {{protocol::kActionField, action::kReportMatch}, {key::kMode, "1"}});
    forged[protocol::kSignatureField] = std::string(2 * Ed25519Key::kSignatureSize, '0');
    EXPECT_EQ(Post(protocol::kActionPath, forged).body, protocol::kFailureReply);
  }
  EXPECT_EQ(server.backend().signatures().keysKept(), kept);
  EXPECT_EQ(Act(ann, action::kReportMatch, {{key::kMode, "1"}}), protocol::kNoDataReply);
}

INSTANTIATE_TEST_SUITE_P(BothStores, ServerAccessJourney, testing::ValuesIn(kEveryStore), &TestStores::Name);

Bytes NumberedNonce(std::uint64_t n) {
  Bytes bytes(protocol::kNonceBytes, 0);
  std::memcpy(bytes.data() + 8, &n, sizeof n);
  return bytes;
}

// A replay carries its original's signer and stamp, so a nonce is kept with its holder's second until that second is
// out of the tolerance; and once the store keeps its nonces in a folder, a restart reads them back.
TEST(NonceStore, RefusesAReplayEvenAfterARestartAndForgetsWhatAgedOut) {
  constexpr std::int64_t kNow = 1'000'000;
  constexpr std::int64_t kTolerance = protocol::kStampToleranceSeconds;
  const TemporaryFolder folder;
  {
    NonceStore store(10);
    store.Keep(folder.path(), kNow);
    EXPECT_TRUE(store.Admit(7, NumberedNonce(1), kNow, kNow));
    EXPECT_FALSE(store.Admit(7, NumberedNonce(1), kNow, kNow + 1));
    EXPECT_TRUE(store.Admit(8, NumberedNonce(1), kNow, kNow + 1)) << "another signer's";
    EXPECT_TRUE(store.Admit(7, NumberedNonce(1), kNow + 1, kNow + 1));
    EXPECT_TRUE(store.Admit(7, NumberedNonce(2), kNow + kTolerance, kNow + 1)) << "stamped ahead";
    EXPECT_FALSE(store.Admit(7, NumberedNonce(3), kNow - kTolerance - 1, kNow));
    EXPECT_FALSE(store.Admit(7, NumberedNonce(3), kNow + kTolerance + 1, kNow));
    EXPECT_EQ(store.size(), 4u);
  }
  // What was stamped before the second it was admitted in is refused by the stamp after a restart (it comes before
  // the restart's second), and is not kept in the folder.
  NonceStore restarted(10);
  restarted.Keep(folder.path(), kNow + 1);
  EXPECT_EQ(restarted.size(), 3u);
  EXPECT_FALSE(restarted.Admit(7, NumberedNonce(1), kNow, kNow + 2));
  EXPECT_FALSE(restarted.Admit(7, NumberedNonce(1), kNow + 1, kNow + 2));
  EXPECT_FALSE(restarted.Admit(7, NumberedNonce(2), kNow + kTolerance, kNow + 2));
  EXPECT_TRUE(restarted.Admit(9, NumberedNonce(1), kNow, kNow + 2));
  // Once its second is beyond the tolerance, a stamp is refused for what it is, and its nonces are let go.
  EXPECT_FALSE(restarted.Admit(7, NumberedNonce(1), kNow, kNow + kTolerance + 1));
  EXPECT_TRUE(restarted.Admit(9, NumberedNonce(1), kNow + kTolerance + 1, kNow + kTolerance + 1));
  EXPECT_EQ(restarted.size(), 3u);
  // The files take turns, and a turn lets go only of what had aged out.
  for (std::int64_t at = kNow + kTolerance; at < kNow + 4 * kTolerance; at += kTolerance / 2)
    EXPECT_TRUE(restarted.Admit(7, NumberedNonce(100 + at), at, at));
  NonceStore later(10);
  later.Keep(folder.path(), kNow + 4 * kTolerance);
  EXPECT_EQ(later.size(), 2u);
  EXPECT_FALSE(
      later.Admit(7, NumberedNonce(100 + kNow + 3 * kTolerance), kNow + 3 * kTolerance, kNow + 4 * kTolerance));
}

// The flood of a wave of attacks: fifty-two accounts of the attacker's own send nonces stamped almost as far ahead as
// is taken, twenty times what the store holds. It forgets their seconds, not those of the players stamped now, and when
// the flood's second comes, the players' requests stamped with it are taken too. Every nonce admitted stays refused.
TEST(NonceStore, AFloodThatFillsItCostsTheFloodingAccountsAlone) {
  constexpr std::int64_t kNow = 1'000'000;
  constexpr std::int64_t kAhead = protocol::kStampToleranceSeconds - 1;
  constexpr std::size_t kCapacity = 5'000;
  NonceStore store(kCapacity);
  std::vector<std::tuple<std::int64_t, Bytes, std::int64_t>> admitted;
  std::uint64_t next = 0;
  for (int round = 0; round < 20 * static_cast<int>(kCapacity) / 52; ++round) {
    for (std::int64_t attacker = 1000; attacker < 1052; ++attacker) {
      Bytes nonce = NumberedNonce(++next);
      const std::int64_t stamp = kNow + kAhead + round % 3;
      if (store.Admit(attacker, nonce, stamp, kNow + round % 3)) admitted.emplace_back(attacker, nonce, stamp);
    }
    // A player polls now and then, stamped now.
    if (round % 50 == 0) {
      Bytes nonce = NumberedNonce(++next);
      EXPECT_TRUE(store.Admit(1 + round % 7, nonce, kNow + round % 3, kNow + round % 3)) << round;
      admitted.emplace_back(1 + round % 7, nonce, kNow + round % 3);
    }
  }
  EXPECT_LE(store.size(), kCapacity);
  for (std::int64_t player = 1; player <= 100; ++player)
    EXPECT_TRUE(store.Admit(player, NumberedNonce(++next), kNow + 2, kNow + 2)) << player;
  for (std::int64_t player = 1; player <= 100; ++player) {
    EXPECT_TRUE(store.Admit(player, NumberedNonce(++next), kNow + kAhead, kNow + kAhead)) << player;
    EXPECT_TRUE(store.Admit(player, NumberedNonce(++next), kNow + kAhead + 1, kNow + kAhead + 1)) << player;
  }
  EXPECT_FALSE(store.Admit(1000, NumberedNonce(++next), kNow + kAhead, kNow + kAhead)) << "the flood costs its sender";
  for (const auto& [holder, nonce, stamp] : admitted)
    EXPECT_FALSE(store.Admit(holder, nonce, stamp, kNow + kAhead)) << holder << " " << stamp - kNow;
}

}  // namespace
}  // namespace quenzo::server
