// Sends arbitrary requests to the back-end: known and unknown paths and actions, signed for real accounts or not, or
// tagged within their sessions, with fields drawn from the names that the game sends and values of any shape. Every
// request must get a reply, and none may fail the server: a handler that meets bad input refuses it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/wire_names.h"
#include "server/backend/backend.h"
#include "server/backend/players/accounts.h"

namespace {

using namespace quenzo;
using namespace quenzo::server;
namespace action = protocol::action;
namespace key = protocol::key;

// The backend is built with this key, and requests are signed and tagged with it as well; the two
// sides must keep using the same one, or the signed requests would stop counting as signed.
constexpr char kSigningKey[] = "fuzzing key";
constexpr int kAccounts = 4;
// Several requests in one input let a later one meet what an earlier one has changed, such as a
// clan that was just created.
constexpr int kMostRequests = 6;
constexpr int kMostFields = 8;
// Caps the random text drawn for a value or a body. AnyValue goes past it on purpose with its run
// of one repeated letter.
constexpr std::size_t kLongestText = 4096;

// An action missing from this list is reached only if the fuzzer spells its name by chance, so a
// new action belongs here too. The last entry lets an input open further sessions during the run.
const char* const kActions[] = {
    action::kToken,
    action::kAssignSettings,
    action::kCheckVersion,
    action::kRegister,
    action::kSignIn,
    action::kTime,
    action::kGetProfile,
    action::kUploadProfile,
    action::kUploadAppearance,
    action::kReportMatch,
    action::kCheckGift,
    action::kRateGame,
    action::kReportLinkOffer,
    action::kPresence,
    action::kActivity,
    action::kStatuses,
    action::kStatusesAndClans,
    action::kPollFriends,
    action::kRecords,
    action::kRequestFriend,
    action::kAcceptFriend,
    action::kDeclineFriend,
    action::kRemoveFriend,
    action::kClearRequests,
    action::kInviteToGame,
    action::kSearch,
    action::kSuggest,
    action::kSocialLookup,
    action::kCreateClan,
    action::kJoinClan,
    action::kInviteToClan,
    action::kRenameClan,
    action::kSetClanLogo,
    action::kClanData,
    action::kDisbandClan,
    action::kRemoveFromClan,
    action::kExpelMember,
    action::kCancelInvitation,
    action::kListInvitations,
    action::kAcceptInvitation,
    action::kDeclineInvitation,
    action::kRefreshLeague,
    action::kSubmitLeague,
    action::kLeaderboards,
    action::kFriendsScreenLists,
    action::kPanelLists,
    action::kQuestSchedule,
    protocol::kOpenSessionAction,
};

// The document path is a prefix here: AnyRequest adds a random tail to it.
const char* const kPaths[] = {
    protocol::kActionPath,      protocol::kHealthPath,         protocol::path::kBackupTime,
    protocol::path::kFunnel,    protocol::path::kPushToken,    protocol::path::kPushWithdraw,
    protocol::path::kPushCheck, protocol::path::kPushRegister, protocol::path::kPushInvite,
    protocol::kServerCodePath,  protocol::kDocumentPath,
};

// The last three names belong to opening and using a session, so a request that is signed by a key
// may also carry session and tag fields of any value.
const char* const kFields[] = {
    key::kId,
    key::kIds,
    key::kTarget,
    key::kPlayer,
    key::kFriend,
    key::kSender,
    key::kRecipient,
    key::kClan,
    key::kQuery,
    key::kToken,
    key::kStore,
    key::kDevice,
    key::kDeviceModel,
    key::kDeviceTier,
    key::kAppVersion,
    key::kTestBuild,
    key::kRelease,
    key::kStartupFlags,
    key::kSegment,
    key::kCohort,
    key::kSource,
    key::kProfile,
    key::kNickname,
    key::kLevel,
    key::kLevelNumber,
    key::kTier,
    key::kSkin,
    key::kClanName,
    key::kClanLogo,
    key::kRating,
    key::kSocialId,
    key::kWorn,
    key::kBests,
    key::kWins,
    key::kCoins,
    key::kGems,
    key::kPurchases,
    key::kKills,
    key::kDeaths,
    key::kAccuracy,
    key::kSecondsPlayed,
    key::kWeaponStats,
    key::kStatus,
    key::kRoom,
    key::kMap,
    key::kIdleSeconds,
    key::kActiveSeconds,
    key::kMode,
    key::kRoomKind,
    key::kWindowOpen,
    key::kText,
    key::kTime,
    key::kName,
    key::kLogo,
    key::kLeague,
    key::kScore,
    key::kPoints,
    key::kSeconds,
    key::kStars,
    key::kComment,
    key::kStep,
    key::kDetail,
    key::kShown,
    key::kFirstShown,
    key::kOpened,
    protocol::kExchangeKeyField,
    protocol::kSessionField,
    protocol::kTagField,
};

// What TagRequest needs to tag a request: the id that the server gave and the key that both ends
// derived.
struct Session {
  std::string id;
  Bytes key;
};

// What outlives a single input. The two maps are keyed by the account's number as decimal text,
// the same text that goes into the signer field, so AnyRequest can look a drawn signer up
// directly. LLVMFuzzerInitialize fills it in order: backend, accounts with their keys, then
// sessions, which need both.
struct Fixture {
  std::unique_ptr<Backend> backend;
  std::vector<std::string> accounts;
  std::map<std::string, Ed25519Key> keys;
  // Each account's session, opened as the fuzzing starts; one left to expire only lasts ten minutes.
  std::map<std::string, Session> sessions;
  // Its public half is not entered in account_keys, so a signature by it is well formed but
  // belongs to no account of the fixture.
  Ed25519Key strayKey = Ed25519Key::Generate();
  // The id has two hexadecimal digits for each byte and the key has its full length, so a request
  // tagged with them has the right shape and differs only in that the server did not open this
  // session.
  Session straySession{std::string(2 * protocol::kSessionIdBytes, 'a'), Bytes(protocol::kSessionKeyBytes, 7)};
};

// Built on the first call and kept for the whole process, so the database that the requests change
// carries over from one input to the next.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The size is deduced from the array, so a list can grow without a change here. The range includes
// both ends, hence N - 1.
template <class T, std::size_t N>
const T& Pick(FuzzedDataProvider& input, const T (&choices)[N]) {
  return choices[input.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// An account, a number of any size, or any text, for a field that names somebody.
std::string AnyValue(FuzzedDataProvider& input) {
  // The account list must not be empty: the first case subtracts one from its size and the third
  // takes its front and back. LLVMFuzzerInitialize puts kAccounts entries there before any input
  // runs.
  const Fixture& fixture = Shared();
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return fixture.accounts[input.ConsumeIntegralInRange<std::size_t>(0, fixture.accounts.size() - 1)];
    case 1:
      return std::to_string(input.ConsumeIntegral<std::int64_t>());
    case 2:
      // A JSON list of two real accounts, for fields that take several ids at once.
      return "[\"" + fixture.accounts.front() + "\",\"" + fixture.accounts.back() + "\"]";
    case 3:
      // The length costs three bytes of input and the text none, so a short input can still carry
      // a value of up to 70,000 characters.
      return std::string(input.ConsumeIntegralInRange<std::size_t>(0, 70000), 'x');
    default:
      return input.ConsumeRandomLengthString(kLongestText);
  }
}

Request AnyRequest(FuzzedDataProvider& input) {
  Fixture& fixture = Shared();
  Request request{.method = input.ConsumeBool() ? Method::Post : Method::Get};
  request.path = input.ConsumeBool() ? std::string(Pick(input, kPaths)) : input.ConsumeRandomLengthString(64);
  // The tail must be added before the request is signed or tagged below, because the path is part
  // of what is signed.
  if (request.path == protocol::kDocumentPath) request.path += input.ConsumeRandomLengthString(64);

  const std::string actionName = input.ConsumeBool() ? Pick(input, kActions) : input.ConsumeRandomLengthString(32);
  request.fields[protocol::kActionField] = actionName;
  request.fields[protocol::kVersionField] = input.ConsumeRandomLengthString(16);
  // Kept aside because the fields drawn below, or the form in the body, may replace the signer
  // field; the key or session is still chosen by this value.
  const std::string signer = AnyValue(input);
  request.fields[protocol::kSignerField] = signer;

  const int fields = input.ConsumeIntegralInRange(0, kMostFields);
  for (int i = 0; i < fields; ++i) {
    const std::string name = input.ConsumeBool() ? Pick(input, kFields) : input.ConsumeRandomLengthString(16);
    // A name drawn twice keeps its last value, and a random name may even replace the action or
    // the version.
    request.fields.insert_or_assign(name, AnyValue(input));
  }
  if (input.ConsumeBool()) {
    request.body = input.ConsumeRandomLengthString(kLongestText);
    // The form is read into the fields before the framing, so that the signature or tag is made
    // with those fields present.
    request.ReadForm(request.body);
  }
  // Most requests are signed by the key of the account that they name, or by a stray key, or tagged within its session
  // or a stray one; the rest carry anything.
  const int framing = input.ConsumeIntegralInRange(0, 7);
  if (framing >= 5) {
    const auto known = fixture.sessions.find(signer);
    const Session& session = known != fixture.sessions.end() && framing != 7 ? known->second : fixture.straySession;
    // Taken from the backend's own clock, then shifted by up to 400 seconds either way, so that
    // both timely and badly timed requests come up.
    const std::int64_t now = fixture.backend->Now().ToUnixSeconds();
    protocol::TagRequest(request.fields, request.method == Method::Get ? "GET" : "POST", request.path, session.id,
                         session.key, kSigningKey, now + input.ConsumeIntegralInRange(-400, 400));
  } else if (framing != 0) {
    const auto known = fixture.keys.find(signer);
    const Ed25519Key& key = known != fixture.keys.end() ? known->second : fixture.strayKey;
    // Added before signing, since SignRequest works on the fields as they stand.
    if (input.ConsumeBool()) request.fields[protocol::kPublicKeyField] = Hex::Encode(key.PublicKey());
    const std::int64_t now = fixture.backend->Now().ToUnixSeconds();
    protocol::SignRequest(request.fields, request.method == Method::Get ? "GET" : "POST", request.path, key,
                          kSigningKey, now + input.ConsumeIntegralInRange(-400, 400));
  } else {
    request.fields[protocol::kSignatureField] = input.ConsumeRandomLengthString(128);
  }
  return request;
}

}  // namespace

// libFuzzer calls this once, before the first input. Everything that LLVMFuzzerTestOneInput relies
// on in the fixture is made here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel::Warning);
  char folder[] = "/tmp/backend-fuzz-XXXXXX";
  // mkdtemp writes the folder's real name over the X's, so the array has to be writable.
  if (mkdtemp(folder) == nullptr) std::abort();
  Fixture& fixture = Shared();
  fixture.backend = std::make_unique<Backend>(folder, kSigningKey);
  fixture.backend->With([&](Call& call) {
    for (int i = 0; i < kAccounts; ++i) {
      const std::string account = std::to_string(CreateAccount(call, "device " + std::to_string(i)));
      const Ed25519Key& key = fixture.keys.try_emplace(account, Ed25519Key::Generate()).first->second;
      // Enters the public half in hexadecimal, the same form that AnyRequest sends in the public
      // key field, so that requests signed with this key belong to a known account.
      call.database.Execute("INSERT INTO account_keys VALUES (?, ?)", account, Hex::Encode(key.PublicKey()));
      fixture.accounts.push_back(account);
    }
  });
  // Each session is opened through Handle with a signed request, as a client would open it, once
  // the account and its key are in the database.
  for (const std::string& account : fixture.accounts) {
    const X25519Key exchange = X25519Key::Generate();
    Request opening{.path = protocol::kActionPath,
                    .fields = {{protocol::kActionField, protocol::kOpenSessionAction},
                               {protocol::kSignerField, account},
                               {protocol::kExchangeKeyField, Hex::Encode(exchange.PublicKey())}}};
    protocol::SignRequest(opening.fields, "POST", opening.path, fixture.keys.at(account), kSigningKey,
                          fixture.backend->Now().ToUnixSeconds());
    const std::optional<JsonValue> answer = JsonValue::Parse(fixture.backend->Handle(opening).body);
    // Without a session, tagged requests could no longer be accepted and much of the fuzzing would
    // quietly be lost, so a failed opening ends the run at once.
    if (!answer || !answer->IsObject()) std::abort();
    const std::string& id = answer->Get(protocol::kSessionField).AsString();
    // The server's public half. Agreeing on it with our private half gives the secret that the
    // server reaches from the other side; the account, the id and both public halves are mixed in,
    // ours first, and that order has to match the server's.
    const Bytes serverHalf = Hex::Decode(answer->Get(protocol::kExchangeKeyField).AsString());
    fixture.sessions[account] = {
        id, protocol::SessionKey(exchange.Agree(serverHalf), account, id, exchange.PublicKey(), serverHalf)};
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int requests = input.ConsumeIntegralInRange(1, kMostRequests);
  // Once the input is used up the provider returns only fixed values, so further requests would be
  // alike; an empty input sends none.
  for (int i = 0; i < requests && input.remaining_bytes() > 0; ++i) {
    const Reply reply = Shared().backend->Handle(AnyRequest(input));
    // A handler that threw something other than a refusal.
    if (reply.status == Reply::ServerError().status) std::abort();
  }
  return 0;
}
