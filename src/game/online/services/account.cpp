// Registration, sign-in, and what the server says about the account.
#include "engine/base/guid.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/device/system_info.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/online/services/presence_reports.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_clock.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"
#include "game/progression/league/league_progress.h"
#include "game/startup/startup_loader.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 10;
constexpr float kLongestGiftWaitSeconds = 600;
constexpr char kGiftClaimKey[] = "online.giftClaim";
// A room ticket lasts two minutes; one is fetched each minute, so that the one at hand always holds.
constexpr float kTicketRefreshSeconds = 60;

std::string ReadCreatingEmpty(const std::string& key) {
  if (!Storage::HasKey(key)) Storage::SetString(key, "");
  return Storage::GetString(key);
}

ServerForm RegistrationForm(const std::string& token) {
  ServerForm form = ServerForm::SignedBy(action::kRegister, token)
                        .WithPublicKey()
                        .WithStoreKind()
                        .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
                        .With(key::kDeviceModel, SystemInfo::deviceModel());
  if (BuildEdition::get_IsTestBuild()) form.With(key::kTestBuild, 1);
  return form;
}

}  // namespace

void OnlineServices::Awake() {
  socialUserId = ReadCreatingEmpty(socialUserIdKey);
  Instance = this;
}

void OnlineServices::SetSocialUserId(std::string id) {
  if (!socialUserId.empty() && socialUserId == id) return;
  socialUserId = std::move(id);
  Storage::SetString(socialUserIdKey, socialUserId);
  StartProfileUpload(false);
}

bool OnlineServices::IsLocalPlayer(const std::string& id) {
  return Instance && !id.empty() && Instance->AccountId == id;
}

void OnlineServices::LoadAccount() {
  AccountId = ReadCreatingEmpty(accountIdKey);
  if (AccountId.empty()) {
    Log::Info("There is no account yet: registering");
    StartCoroutine(RegisterPlayer());
  } else {
    Log::Info("Signing in as {}", AccountId);
    StartCoroutine(SignIn());
  }
}

void OnlineServices::StoreAccountId(const std::string& id) {
  Storage::SetString(accountIdKey, id);
  AccountId = id;
}

Routine OnlineServices::FetchRegistrationToken() {
  while (true) {
    const ServerRequest request = ServerForm::Unsigned(action::kToken).Post();
    co_await request;
    if (request.Succeeded() && !request.Reply().empty()) {
      registrationToken = request.Reply();
      co_return;
    }
    co_await WaitRealtime(kRetrySeconds);
  }
}

// The account's requests carry a stamp that the server checks against its clock, so the first of them asks for it.
Routine OnlineServices::RegisterPlayer() {
  while (true) {
    if (!ServerClock::serverTimeKnown) co_await ServerClock::Instance->RequestServerTime();
    co_await FetchRegistrationToken();
    const ServerRequest request = RegistrationForm(std::exchange(registrationToken, "")).Post();
    co_await request;
    if (TryParse<std::int64_t>(request.Reply()).value_or(0) > 0) {
      Log::Info("Registered as {}", request.Reply());
      StoreAccountId(request.Reply());
      SubmitKeptLeaguePoints();
      StartSignedInRoutines();
      co_return;
    }
    request.Warn();
    co_await WaitRealtime(kRetrySeconds);
  }
}

Routine OnlineServices::SignIn() {
  while (true) {
    if (!ServerClock::serverTimeKnown) co_await ServerClock::Instance->RequestServerTime();
    const ServerRequest request = ServerForm::Signed(action::kSignIn)
                                      .WithPublicKey()
                                      .WithStoreKind()
                                      .With(key::kDeviceModel, SystemInfo::deviceModel())
                                      .WithDeviceTier()
                                      .With(key::kStartupFlags, StartupLoader::GetTamperMarks())
                                      .Post();
    co_await request;
    if (request.Succeeded()) {
      ApplySignInReply(request.Reply());
      StartSignedInRoutines();
      co_return;
    }
    request.Warn();
    co_await WaitRealtime(OnlineTuning::signInRetryDelay);
  }
}

// A bare number is a new account in place of one that the server does not know; otherwise it describes the clan. The
// player is told of a new account at the next menu, since his id and his friends change with it; what is kept on the
// device stays his, his league points among it. The push token that went out before, under the old account, is sent
// again under the new one.
void OnlineServices::ApplySignInReply(const std::string& reply) {
  if (TryParse<int>(reply)) {
    const std::string previous = AccountId;
    StoreAccountId(reply);
    if (!previous.empty() && previous != reply) {
      Log::Warning("The server does not know the account {}, and has made the account {} in its place", previous,
                   reply);
      if (!PlayerPrefs::HasKey(replacedAccountKey)) PlayerPrefs::SetString(replacedAccountKey, previous);
    }
    friendStatuses.clear();
    unjoinableStatuses.clear();
    friendIds.clear();
    sentRequestIds.clear();
    profileCache.clear();
    receivedRequestIds.clear();
    friendListRecords.clear();
    invitedIds.clear();
    SavedSocialData::SaveSocialData();
    PlayerPrefs::Save();
    RegisterForPushes();
    SubmitKeptLeaguePoints();
    return;
  }
  JsonValue clan = Json::ParseOrNull(reply);
  if (!clan.IsObject()) {
    Log::Warning("The reply to the sign-in is not understood");
    return;
  }
  for (const std::string& member : clan.AsObject().Keys()) {
    if (clan.Get(member).IsNull() || clan.Get(member) == "null") clan.AsObject().erase(member);
  }
  if (clan.Has(key::kId)) set_ClanId(clan.Get(key::kId).ToText());
  OnlineClan::Instance->ApplyClanSummary(clan);
}

// Points earned before there was an account, or under one that a server no longer knows, were sent under no account
// that it has; until the next match changes them, its league and the clan of the player would not count them.
void OnlineServices::SubmitKeptLeaguePoints() {
  const int points = LeagueProgress::get_Points();
  if (points > 0) StartCoroutine(OnlineLeague::Instance->SubmitLeagueValue(points));
}

void OnlineServices::StartSignedInRoutines() {
  onlineEnabled = true;
  OnlineFriends::Instance->StartRefreshLoop();
  OnlineClan::Instance->StartLobbyPoll();
  StartDailyGiftCheck();
  isSignedIn = true;
  PresenceReports::Instance->StartPresenceLoop();
  StartOwnProfileFetch();
  StartCoroutine(RoomTicketLoop());
}

// Rooms are joined as the account only with the back-end's ticket for it; without one the player is nobody there. With
// the ticket comes the room server of the next match; one that the game is connected to is kept while it has room.
Routine OnlineServices::RoomTicketLoop() {
  while (true) {
    ServerForm form = ServerForm::Signed(action::kRoomTicket);
    if (RoomNetwork::connected() && !RoomNetwork::offlineMode()) {
      form.With(key::kRoomHost, RoomNetwork::connectedRoomHost())
          .With(key::kRoomPort, static_cast<int>(RoomNetwork::connectedRoomPort()));
    }
    const ServerRequest request = form.PostAlways();
    co_await request;
    if (request.Succeeded() && !request.Reply().empty()) TakeRoomTicket(request.Reply());
    co_await WaitRealtime(kTicketRefreshSeconds);
  }
}

void OnlineServices::TakeRoomTicket(const std::string& reply) {
  const std::optional<JsonValue> parsed = JsonValue::Parse(reply);
  if (!parsed || !parsed->IsObject()) {
    RoomNetwork::roomTicket = reply;
    return;
  }
  RoomNetwork::roomTicket = parsed->Get(key::kTicket).ToText();
  const std::optional<int> port = TryParse<int>(parsed->Get(key::kRoomPort).ToText());
  if (!port || *port <= 0 || *port > 65535) return;
  RoomNetwork::givenRoomHost = parsed->Get(key::kRoomHost).ToText();
  RoomNetwork::givenRoomPort = static_cast<uint16_t>(*port);
}

Routine OnlineServices::FetchServerCode() {
  while (true) {
    co_await WaitForAccountId();
    const ServerRequest request = ServerForm()
                                      .With(protocol::kVersionField, ServerForm::VersionText())
                                      .With(key::kId, AccountId)
                                      .Post(ServerUrls::RegistrationUrl());
    co_await request;
    if (const std::optional<int> code = TryParse<int>(request.Reply())) {
      serverCode = *code;
      co_return;
    }
    if (request.WasAnswered()) request.Warn();
    co_await WaitRealtime(kRetrySeconds);
  }
}

void OnlineServices::StartDailyGiftCheck() {
  StartCoroutine(CheckDailyGift());
}

// The ask is kept until it is answered, so that a reply lost on the way is asked for again, under the same name, at
// the next chance: the server, which starts the next wait as it says that the gift is due, then says the same again.
Routine OnlineServices::CheckDailyGift() {
  std::string claim = PlayerPrefs::GetString(kGiftClaimKey);
  if (claim.empty()) {
    claim = Guid::NewGuid().ToString();
    PlayerPrefs::SetString(kGiftClaimKey, claim);
    PlayerPrefs::Save();
  }
  for (int attempt = 0;; ++attempt) {
    const ServerRequest request =
        ServerForm::Signed(action::kCheckGift).With(key::kId, AccountId).With(key::kClaim, claim).Post();
    if (!request.WasSent()) co_return;
    co_await request;
    if (!request.WasAnswered()) {
      request.Warn();
      co_await WaitRealtime(GrowingWait(attempt, kRetrySeconds, kLongestGiftWaitSeconds));
      continue;
    }
    // Answered, so the next ask is a new one, whatever this answer says.
    PlayerPrefs::DeleteKey(kGiftClaimKey);
    PlayerPrefs::Save();
    const std::optional<double> seconds = TryParse<double>(request.Parsed().Get(key::kSeconds).ToText());
    if (!seconds) {
      request.Warn();
    } else if (*seconds > protocol::kGiftIntervalSeconds) {
      dailyGiftDue = true;
      const std::string rewardKey = ProgressKeys::get_DailyRewardAvailableKey();
      if (Storage::GetInt(rewardKey) == 0) Storage::SetInt(rewardKey, 1);
    }
    co_return;
  }
}

}  // namespace quenzo
