/*
 * Takes the player's account from first start to signed-in play, and keeps the server's picture of
 * him up to date. `InitializationSteps` reads the signing key, starts the background loops and
 * then either registers a new account or signs in with the stored one; both ways end in
 * `StartSignedInRoutines`. Routines that need the account wait for `AccountId`, `onlineEnabled` or
 * `isSignedIn`, so the order in which these are set decides what may run. Most requests are built,
 * awaited and tried again inside a loop. Returning from a pause restarts much of the background
 * work, and profile uploads are made from a snapshot of local values.
 */
#include "game/online/services/online_services.h"

#include "engine/base/crypto.h"
#include "engine/base/guid.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/keychain.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "engine/input/input.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/json/json_dictionary.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/text/word_filter.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/store_manager.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/clans/clan_card_lists.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/profile/worn_part.h"
#include "game/online/services/backend_session.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/link_offer_poller.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_settings.h"
#include "game/online/services/presence_reports.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/segment_assignment.h"
#include "game/online/services/server_clock.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/services/weapon_statistics.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/progression/skins/skins_memento.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/support/android_platform_values.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/notifications/remote_notifications.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/startup_loader.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kSigningKeySetting[] = "server.signingKey";
constexpr float kLongTouchSeconds = 30;
constexpr float kFirstTouchGraceSeconds = 15;
constexpr int kFramesBeforeResuming = 3;

}  // namespace

QUENZO_REGISTER(OnlineServices);

std::string OnlineServices::get_ServerUrl() {
  return ServerUrls::MainServerUrl();
}

bool OnlineServices::get_IsTestBuild() {
  return BuildEdition::get_IsTestBuild();
}

void OnlineServices::RegisterForPushes() {
  const Ref<RemoteNotifications> notifications = RemoteNotifications::Instance;
  // When no new registration is started, the token already held is sent again. This matters after
  // an account has been replaced, since the token last went out under the old id.
  if (notifications && !notifications->TryRegister()) notifications->ResendStoredToken();
}

// The key pair that signs the account's requests, kept in the keychain as the hex text of its
// seed. The static is filled on the first call, so the keychain is read once and the returned
// reference stays good for the whole run. If the stored seed cannot be decoded, control falls
// through to the generation below, which writes a new seed over it.
const Ed25519Key& OnlineServices::AccountKey() {
  static std::optional<Ed25519Key> key;
  if (key) return *key;
  if (const std::optional<std::string> stored = Keychain::Get(accountKeyKey)) {
    try {
      return key.emplace(Ed25519Key::FromSeed(Hex::Decode(*stored)));
    } catch (const std::exception& error) {
      Log::Error("The account's key in the keychain is damaged, and is made anew: {}", error.what());
    }
  }
  key = Ed25519Key::Generate();
  Keychain::Set(accountKeyKey, Hex::Encode(key->Seed()));
  return *key;
}

// The stamp is the server's time once it is known, so that a device whose clock is wrong is still heard.
bool OnlineServices::SignFields(std::string_view path, protocol::FormFields& fields) {
  // Unset until `InitializationSteps` has run. The fields are then left as they were, and the
  // false result tells the caller that they carry no signature.
  if (!signingKey) {
    Log::Warning("A request to {} cannot be signed before the online services start", path);
    return false;
  }
  const std::int64_t stamp = ServerClock::StampSeconds();
  protocol::SignRequest(fields, "POST", path, AccountKey(), *signingKey, stamp);
  return true;
}

// Signs with the stamp and nonce that `tagged` already carries, so that both sets of fields name
// the same moment and the same nonce. If the stamp is absent or not a number, or the nonce is
// absent or empty, the fields get a fresh signature from `SignFields` instead.
bool OnlineServices::SignFieldsAgain(std::string_view path, protocol::FormFields& fields,
                                     const protocol::FormFields& tagged) {
  const auto stamp = tagged.find(protocol::kStampField);
  const auto nonce = tagged.find(protocol::kNonceField);
  const std::optional<std::int64_t> seconds =
      stamp == tagged.end() ? std::nullopt : TryParse<std::int64_t>(stamp->second);
  if (!signingKey || !seconds || nonce == tagged.end() || nonce->second.empty()) return SignFields(path, fields);
  protocol::SignRequest(fields, "POST", path, AccountKey(), *signingKey, *seconds, nonce->second);
  return true;
}

std::string OnlineServices::TagFields(std::string_view path, protocol::FormFields& fields) {
  if (!signingKey) return {};
  const std::int64_t stamp = ServerClock::StampSeconds();
  return BackendSession::Tag(path, fields, *signingKey, stamp);
}

Routine OnlineServices::InitializationSteps() {
  BackendSession::Reset();
  // Has to come before `StartBackgroundWork`, whose requests could not be signed without it.
  signingKey = Settings::GetString(kSigningKeySetting, "");
  if (signingKey->empty()) Log::Error("The setting {} is empty", kSigningKeySetting);
  StartBackgroundWork();
  // Awaited before `LoadAccount`, because a sign-in that brings a new account clears the friend
  // lists and saves them empty.
  co_await SavedSocialData::LoadSocialData();
  DontDestroyOnLoad(gameObject());
  LoadAccount();
  RegisterForPushes();
  SavedSocialData::PruneFriendJoinTimes();
}

// Runs before the account is loaded, so what is started here must cope with an empty `AccountId`;
// `FetchServerCode`, for one, begins by waiting for it.
void OnlineServices::StartBackgroundWork() {
  StartCoroutine(&OnlineServices::FetchServerCode);
  OnlineLeague::Instance->StartLeagueRefresh();
  SegmentAssignment::Instance->SettleSegment();
  OnlineExperiment::Instance->RestartDownload();
  ServerClock::Instance->Restart();
  PresenceReports::Instance->StartActivityLoop();
  OnlineSettings::ApplyStoredServerSettings();
  OnlineSettings::Instance->StartRefreshLoop();
  OnlineDownloads::Instance->StartLoops();
  ProfileWindow::LoadStats();
  const Ref<LinkOfferPoller> linkOffers = gameObject()->GetOrAddComponent<LinkOfferPoller>();
  linkOffers->StartCoroutine(&LinkOfferPoller::PollLoop);
  OnlineDownloads::Instance->RestartDownloads();
  if (FacebookManager::IsNotWindowsStore()) FacebookManager::UserIdChanged.Add(this, &OnlineServices::SetSocialUserId);
  // The stamp is set 15 seconds ahead, so a finger that is down from the very start counts as a
  // long touch only after 45 seconds instead of 30. The first frame without a touch ends this
  // grace.
  touchFreeStamp = Time::realtimeSinceStartup() + kFirstTouchGraceSeconds;
  OnlineReports::RestartPendingRatingLoop();
}

void OnlineServices::Update() {
  BackendSession::Step();
  ServerRequest::FollowAll();
  // Tested every frame and not just when the code arrives, so that a connection made later is
  // closed too.
  if (serverCode == protocol::kBarredServerCode && RoomNetwork::connected()) {
    RoomNetwork::set_isMessageQueueRunning(true);
    RoomNetwork::Disconnect();
  }
  WatchTouches();
}

void OnlineServices::WatchTouches() {
  const float now = Time::realtimeSinceStartup();
  // The stamp is the last moment at which nothing touched the screen. If that was at 100 seconds,
  // `touchHeld` is still false at 130 and turns true just after; lifting the finger makes the
  // difference 0 and clears it in the same frame.
  if (Input::touchCount() == 0) touchFreeStamp = now;
  touchHeld = now - touchFreeStamp > kLongTouchSeconds;
}

void OnlineServices::OnApplicationPause(bool paused) {
  if (paused) {
    AnalyticsEvents::SaveProgressStep();
    return;
  }
  // `RegisterPlayer` and `SignIn` look at this flag before each attempt, so one still trying after
  // a pause asks for the server's time again.
  ServerClock::serverTimeKnown = false;
  // A second return in quick succession replaces the unfinished `Resume`, so its steps do not run
  // twice side by side.
  Restart(&OnlineServices::Resume);
}

// Restarts loops instead of letting them run on, since one may be in the middle of a long wait, as
// the rating loop is for ten minutes after each try, or may have ended, as `FetchServerCode` does
// with its first usable code.
Routine OnlineServices::Resume() {
  for (int frame = 0; frame < kFramesBeforeResuming; ++frame)
    co_await NextFrame();
  OnlineReports::RestartPendingRatingLoop();
  if (const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance()) screen->ResetAndClose();
  OnlineExperiment::Instance->RestartDownload();
  if (PlayerOptions::get_BeginnerRooms()) SegmentAssignment::Instance->RestartVersionWatch();
  Restart(&OnlineServices::FetchServerCode);
  OnlineLeague::Instance->StartLeagueRefresh();
  OnlineDownloads::Instance->RestartModeSettingsDownload();
  ServerClock::Instance->Restart();
  OnlineDownloads::Instance->RestartDownloads();
  OnlineDownloads::Instance->StartCoroutine(OnlineDownloads::DownloadNews());
  OnlineFriends::OnlineFriends::Instance->ForceRefresh(true);
  OnlineSettings::Instance->RequestSettingsRefresh();
  RefreshShownScene();
}

// Refreshes just what the player is looking at. A profile can be open in the friends scene or in
// the clans scene, each with a flag of its own, and both cases lead to the same fetch at the end.
void OnlineServices::RefreshShownScene() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  bool profileShown = scene == SceneNames::kFriends && FriendsScreen::IsProfileShown;
  if (scene == SceneNames::kClans) {
    if (!clanId.empty()) OnlineClan::Instance->StartCoroutine(OnlineClan::Instance->FetchClanData());
    FriendStatuses::Instance->RefreshShown(ClanCardLists::invitePanelOpen);
    profileShown = ClansController::profileShown;
  }
  if (profileShown && onlineEnabled)
    OnlineRecords::Instance->StartCoroutine(OnlineRecords::Instance->FetchAndFileProfile(UiLoader::currentPlayerId));
}

// A clan founded, joined or left after the sign-in makes the leaderboards' kept lists old, as a level gained does: the
// clans list would not show the player's new clan, nor count his points in it, beside his own row that does.
void OnlineServices::set_ClanId(std::string id) {
  // The sign-in reply sets the clan while `isSignedIn` is still false, so learning of the clan at
  // an ordinary start leaves the kept lists alone.
  if (isSignedIn && id != clanId) {
    // Sets the time of the last request two hours back: a change at 14:00 makes the lists look as
    // if they were fetched at 12:00.
    PlayerPrefs::SetString(LeaderboardsController::get_RequestTimeKey(),
                           LeaderboardsController::FormatRequestTime(DateTime::UtcNow().AddHours(-2)));
  }
  clanId = std::move(id);
  // Raised even when the id is the same as before, so listeners must put up with repeats.
  ClanIdChanged.Raise(clanId);
}

Wait OnlineServices::WaitForAccountId() {
  return WaitWhile([this] { return AccountId.empty(); });
}

Wait OnlineServices::WaitWhileTouchHeld() {
  return WaitWhile([this] { return touchHeld; });
}

Routine OnlineServices::ShowProgressOf(ServerRequest request) {
  // Leaving before the first event keeps the two paired: a request that was never sent raises
  // neither.
  if (!request.WasSent()) co_return;
  RaiseRequestStarted();
  co_await request;
  RaiseRequestFinished();
}

// For requests whose loss is acceptable: they are already posted when they get here, and a failure
// is logged but not retried.
Routine OnlineServices::SendOnce(ServerRequest request) {
  co_await request;
  if (!request.Succeeded()) request.Warn();
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 10;
constexpr float kLongestGiftWaitSeconds = 600;
constexpr char kGiftClaimKey[] = "online.giftClaim";
// A room ticket lasts two minutes; one is fetched each minute, so that the one at hand always holds.
constexpr float kTicketRefreshSeconds = 60;

// Creates the key when it is missing, so afterwards a value never set and an empty one look alike
// to the callers, which test for emptiness alone.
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
  // Loaded before `Instance` is published, so whoever finds the instance also finds the stored id.
  socialUserId = ReadCreatingEmpty(socialUserIdKey);
  Instance = this;
}

void OnlineServices::SetSocialUserId(std::string id) {
  // A repeat of the id already held is ignored, which spares a storage write and an upload.
  if (!socialUserId.empty() && socialUserId == id) return;
  socialUserId = std::move(id);
  Storage::SetString(socialUserIdKey, socialUserId);
  // Does nothing before the account is online. The id is not lost by that, since each later
  // profile upload reads it from `socialUserId`.
  StartProfileUpload(false);
}

bool OnlineServices::IsLocalPlayer(const std::string& id) {
  // The test for an empty id matters before registration, when `AccountId` is empty too and would
  // otherwise match it.
  return Instance && !id.empty() && Instance->AccountId == id;
}

// Starts exactly one of the two routines, each of which goes on trying until it succeeds. A stored
// id set here releases whatever waits for the account at once, before the sign-in is answered.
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

// Leaves the token in `registrationToken` for `RegisterPlayer`. A reply that succeeds but is empty
// counts as a failure and is asked for again after ten seconds.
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
    // The exchange empties the member as the token is used, and the loop fetches another before
    // the next attempt, so no token is used for two registrations.
    const ServerRequest request = RegistrationForm(std::exchange(registrationToken, "")).Post();
    co_await request;
    // Only a positive whole number is an account id. A reply such as "0" or a piece of error text
    // is logged, and the whole round starts again with a new token.
    if (TryParse<std::int64_t>(request.Reply()).value_or(0) > 0) {
      Log::Info("Registered as {}", request.Reply());
      // The id must be in place before the next two calls, which start requests made in the
      // account's name.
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
      // Applied before the routines start, because the reply may replace `AccountId`, and they
      // should run under the new one.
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
      // Only the first replaced id is kept. If 12 gives way to 34 and later 34 to 56 while the key
      // is still there, it goes on holding 12.
      if (!PlayerPrefs::HasKey(replacedAccountKey)) PlayerPrefs::SetString(replacedAccountKey, previous);
    }
    // These all belong to the former account. Saving them empty below keeps them from coming back
    // at the next start.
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
  // Members that are null, or hold the text "null", are removed so that `Has` means a real value:
  // a reply whose id is null does not set a clan with the id "null".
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

// Called once, by whichever of `RegisterPlayer` and `SignIn` succeeds; a second call would leave
// two ticket loops running.
void OnlineServices::StartSignedInRoutines() {
  // Comes first because `StartOwnProfileFetch` below does nothing without it. It also releases
  // `UploadProfileWhenOnline`, whose upload then waits for `isSignedIn`.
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
    // The host and port are sent only for a real connection; an offline room has no server to
    // keep.
    if (RoomNetwork::connected() && !RoomNetwork::offlineMode()) {
      form.With(key::kRoomHost, RoomNetwork::connectedRoomHost())
          .With(key::kRoomPort, static_cast<int>(RoomNetwork::connectedRoomPort()));
    }
    const ServerRequest request = form.PostAlways();
    co_await request;
    // A failed or empty reply changes nothing: the ticket at hand stays until the next round, a
    // minute later.
    if (request.Succeeded() && !request.Reply().empty()) TakeRoomTicket(request.Reply());
    co_await WaitRealtime(kTicketRefreshSeconds);
  }
}

// Understands two kinds of reply: an object with the ticket and a room server, or text that is the
// ticket itself, which leaves the server given earlier as it is.
void OnlineServices::TakeRoomTicket(const std::string& reply) {
  const std::optional<JsonValue> parsed = JsonValue::Parse(reply);
  if (!parsed || !parsed->IsObject()) {
    RoomNetwork::roomTicket = reply;
    return;
  }
  RoomNetwork::roomTicket = parsed->Get(key::kTicket).ToText();
  const std::optional<int> port = TryParse<int>(parsed->Get(key::kRoomPort).ToText());
  // Checked before either half of the address is written, so host and port change together or not
  // at all. A port of 70000 keeps the former address, though the new ticket has already been
  // taken; the upper limit also makes the cast to 16 bits exact.
  if (!port || *port <= 0 || *port > 65535) return;
  RoomNetwork::givenRoomHost = parsed->Get(key::kRoomHost).ToText();
  RoomNetwork::givenRoomPort = static_cast<uint16_t>(*port);
}

// Asks until the reply is a number, then leaves it in `serverCode`, which `Update` compares on
// every frame. An answer that is not a number is logged, while a lost request is retried silently.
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
    // Saved before the request goes out, so the same claim is still there if the game is closed
    // while waiting for the reply.
    PlayerPrefs::Save();
  }
  for (int attempt = 0;; ++attempt) {
    const ServerRequest request =
        ServerForm::Signed(action::kCheckGift).With(key::kId, AccountId).With(key::kClaim, claim).Post();
    // Leaves the claim stored, so the next check asks under the same name.
    if (!request.WasSent()) co_return;
    co_await request;
    if (!request.WasAnswered()) {
      request.Warn();
      co_await WaitRealtime(GrowingWait(attempt, kRetrySeconds, kLongestGiftWaitSeconds));
      // Goes round with the same `claim`; only the wait grows.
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
      // Changes only a 0, so any other value already stored is kept.
      if (Storage::GetInt(rewardKey) == 0) Storage::SetInt(rewardKey, 1);
    }
    co_return;
  }
}

}  // namespace quenzo

namespace quenzo {

// In seconds: a test build may upload ten times as often, every 36 seconds instead of every 6
// minutes.
float OnlineServices::profileUploadInterval = BuildEdition::get_IsTestBuild() ? 36 : 360;

namespace {

// The wins that the server counts, by game mode, and where the profile window reads them.
constexpr std::pair<const char*, const char*> kWinCounters[] = {
    {"0", ProgressKeys::FreeForAllWinsKey},
    {"2", ProgressKeys::TeamFightWinsKey},
    {"3", ProgressKeys::LastStandingWinsKey},
    {"5", ProgressKeys::CapturePointsWinsKey},
};

std::string CustomCapePng() {
  const auto cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape));
  // Without a saved drawing, the texture that comes with the game is encoded instead.
  if (!cape.png.empty()) return cape.png;
  return SkinsStore::TextureToBase64Png(Resources::Load<Texture2D>(ResourcePaths::get_CustomCapeTexturePath()));
}

// Followed by a currency key, the key of the running total of that currency.
constexpr char kTotalPrefix[] = "total.";

void AddCurrencies(ServerForm& form) {
  // Made a `std::string` so that `+` below joins text whatever type the currency keys have.
  const std::string totalPrefix = kTotalPrefix;
  // Called before the amounts are read, so that the keys exist by then.
  CurrencyShop::EnsureCurrencyKeys();
  form.With(key::kCoins, Storage::GetInt(CoinsCurrency::CoinsKey))
      .With(key::kGems, Storage::GetInt(GemsCurrency::GemsKey))
      .With(key::kTotalCoins, Storage::GetInt(totalPrefix + CoinsCurrency::CoinsKey))
      .With(key::kTotalGems, Storage::GetInt(totalPrefix + GemsCurrency::GemsKey))
      .With(key::kPurchases, Storage::GetInt(StoreManager::kPurchaseCountKey, true));
}

// The time is stored as the text of a fraction: "125.6" is sent as 126. A missing or unreadable
// value leaves the field out instead of reporting 0.
void AddStoredSeconds(ServerForm& form, const char* field, const std::string& storageKey) {
  const std::optional<float> seconds = TryParse<float>(Storage::GetString(storageKey));
  if (seconds) form.With(field, Mathf::RoundToInt(*seconds));
}

std::int64_t Sum(const JsonValue& list) {
  std::int64_t sum = 0;
  for (const JsonValue& element : ElementsOf(list))
    sum += element.ToInt();
  return sum;
}

void AddMatchCounters(ServerForm& form) {
  form.With(key::kKills, ProfileWindow::kills).With(key::kDeaths, ProfileWindow::deaths);
  AddStoredSeconds(form, key::kSecondsPlayed, OnlineServices::kSecondsPlayedKey);
  AddStoredSeconds(form, key::kSecondsInMatches, OnlineServices::kSecondsInMatchesKey);
  const JsonValue history = Json::ParseOrNull(Storage::GetString(MatchRating::kHistoryKey));
  // The history is a pair of lists, kills first and deaths second: [[3,5],[2,1]] gives 8 recent
  // kills and 3 recent deaths. Any other shape leaves both fields out.
  if (const JsonList& lists = ElementsOf(history); lists.size() == 2) {
    form.With(key::kRecentKills, Sum(lists.front())).With(key::kRecentDeaths, Sum(lists.back()));
  }
  // Guards the division, and also leaves the field out when nothing was hit. With 30 hits from 90
  // shots, 33 is sent.
  if (ProfileWindow::hits != 0 && ProfileWindow::shots != 0) {
    form.With(key::kAccuracy, Mathf::RoundToInt(100.f * ProfileWindow::hits / ProfileWindow::shots));
  }
}

// On any other platform the field is left out.
void AddAdvertisingId(ServerForm& form) {
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid) {
    form.With(key::kAdvertisingId, AndroidPlatformValues::Instance().Identifier());
  } else if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    form.With(key::kAdvertisingId, Device::advertisingIdentifier());
  }
}

JsonValue Best(const char* kind, int value) {
  return JsonObject{{key::kKind, kind}, {key::kValue, std::to_string(value)}};
}

}  // namespace

void OnlineServices::StartOwnProfileFetch() {
  if (onlineEnabled) Restart(&OnlineServices::FetchOwnProfile);
}

// Waits for the end of the training, then asks every ten seconds until a request succeeds. A
// success that does not hold an object also ends the routine, with `ownProfile` unchanged and no
// event raised.
Routine OnlineServices::FetchOwnProfile() {
  co_await WaitForTrainingStep(TrainingStep::Finished);
  while (true) {
    const ServerRequest request = ServerForm::Signed(action::kGetProfile).With(key::kId, AccountId).Post();
    co_await request;
    if (!request.Succeeded()) {
      co_await WaitRealtime(kRetrySeconds);
      continue;
    }
    if (JsonValue record = request.Parsed(); record.IsObject()) {
      ownProfile = std::move(record);
      // Done before the event, so that its listeners already find the new win counts in storage.
      StoreOwnProfileStats();
      OwnProfileReceived.Raise();
    }
    co_return;
  }
}

// The server's counts replace those on the device. A mode missing from the record is set to 0:
// wins of {"0": 12} store 12 for the first counter and 0 for the other three. Without a wins
// object nothing is touched.
void OnlineServices::StoreOwnProfileStats() const {
  const JsonValue& wins = ownProfile.Get(key::kWins);
  if (!wins.IsObject()) return;
  for (const auto& [mode, storageKey] : kWinCounters)
    Storage::SetInt(storageKey, JsonDictionary::GetInt(wins.AsObject(), mode).value_or(0));
}

// Gathers the values that `BuildProfileForm` sends from its snapshot members. The level comes from
// the live component if there is one, and otherwise from the highest level reached.
void OnlineServices::CaptureProfileSnapshot() {
  snapshotNickname = ProfileWindow::GetNickname();
  snapshotSkinPng =
      SkinsStore::selectedSkinTexture ? SkinsStore::TextureToBase64Png(SkinsStore::selectedSkinTexture) : "";
  snapshotLevel = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel()
                                             : PlayerExperience::GetHighestReachedLevel();
  snapshotRating = Storage::GetInt(kRatingKey);
  snapshotBestArenaRun = PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey());
  snapshotBestCoopScore = PlayerPrefs::GetInt(ProgressKeys::get_BestCoopScoreKey());
  // Set last, and never cleared here; it lets uploads past the wait in `UploadProfile`.
  snapshotReady = true;
}

void OnlineServices::StartProfileUpload(bool withSkin) {
  if (onlineEnabled) StartCoroutine(UploadProfile(withSkin));
}

void OnlineServices::UploadProfileIfDue() {
  // Measured from the start of the last upload, not its success, so a failed one also holds the
  // next back: after one at 1000 seconds, a release build is due again at 1360.
  if (Time::realtimeSinceStartup() - lastProfileUploadTime >= profileUploadInterval) StartProfileUpload(false);
}

void OnlineServices::StartInitialUpload() {
  // The exchange lets only the first call through, however often this is called.
  if (std::exchange(initialUploadStarted, true)) return;
  // `UploadProfile` waits for `snapshotReady` before it takes a snapshot of its own, so a first
  // one has to be taken outside it.
  CaptureProfileSnapshot();
  StartCoroutine(UploadProfileWhenOnline());
}

Routine OnlineServices::UploadProfileWhenOnline() {
  // Needed because `StartProfileUpload` drops a request made before the account is online instead
  // of keeping it.
  co_await WaitUntil([] { return onlineEnabled; });
  StartProfileUpload(true);
}

Routine OnlineServices::UploadProfile(bool withSkin) {
  co_await WaitUntil([this] { return isSignedIn && snapshotReady && SegmentAssignment::Instance->settingsReady; });
  lastProfileUploadTime = Time::realtimeSinceStartup();
  // Taken again after the wait, which may have been long, so that current values are sent.
  CaptureProfileSnapshot();
  ServerForm form = BuildProfileForm(withSkin);
  const std::string statistics = WeaponStatistics::GatherIfDue();
  if (!statistics.empty()) form.With(key::kWeaponStats, statistics);
  const ServerRequest request = form.PostAlways();
  co_await request;
  // Marked only after success; statistics lost with a failed upload remain unsent.
  if (request.Succeeded() && !statistics.empty()) WeaponStatistics::MarkSent();
}

ServerForm OnlineServices::BuildProfileForm(bool withSkin) const {
  const JsonList bests = {Best(protocol::kArenaBest, snapshotBestArenaRun),
                          Best(protocol::kCoopBest, snapshotBestCoopScore),
                          Best(protocol::kOtherBest, Storage::GetInt(ProgressKeys::get_OtherBestKey()))};
  ServerForm form = ServerForm::Signed(action::kUploadProfile);
  // The nickname is filtered first and cut afterwards, so the limit holds even if the filter
  // changes its length. Without the skin, its field is still sent, but empty.
  form.With(key::kId, AccountId)
      .With(key::kNickname, Utf::Substring(WordFilter::Filter(snapshotNickname), 0, protocol::kMaxNicknameLength))
      .With(key::kSkin, withSkin ? snapshotSkinPng : "")
      .With(key::kLevel, snapshotLevel)
      .With(key::kRating, snapshotRating)
      .With(key::kSegment, OnlineTuning::SettingsSegment)
      .WithExperiments()
      .With(key::kScore, PlayerPrefs::GetInt(kOwnScoreKey))
      .With(key::kSocialId, socialUserId)
      .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
      .With(key::kWorn, BuildAppearancePayload())
      .With(key::kBests, Json::Serialize(bests));
  // These read storage directly and not the snapshot, so their values are those of the moment the
  // form is built.
  AddCurrencies(form);
  AddMatchCounters(form);
  AddAdvertisingId(form);
  return form;
}

// Lists all five slots, including those with nothing stored, as kind, name and skin. The custom
// cape alone carries a picture, since the player can draw it himself; other items go by name.
std::string OnlineServices::BuildAppearancePayload() {
  const std::pair<WornPart, std::string> slots[] = {{WornPart::Cape, ItemStorageKeys::get_WornCapeKey()},
                                                    {WornPart::Hat, ItemStorageKeys::get_WornHatKey()},
                                                    {WornPart::Boots, ItemStorageKeys::get_WornBootsKey()},
                                                    {WornPart::Armour, ItemStorageKeys::get_WornArmourKey()},
                                                    {WornPart::Mask, ItemStorageKeys::get_WornMaskKey()}};
  JsonList worn;
  for (const auto& [part, slot] : slots) {
    const std::string item = Storage::GetString(slot);
    worn.push_back(JsonObject{{key::kKind, std::to_string(static_cast<int>(part))},
                              {key::kName, item},
                              {key::kSkin, item == WearTags::CustomCapeTag ? CustomCapePng() : ""}});
  }
  return Json::Serialize(worn);
}

void OnlineServices::UploadAppearance() {
  // An appearance changed while offline is not queued, but the next full profile upload carries
  // the same payload.
  if (!onlineEnabled) return;
  StartCoroutine(
      SendOnce(ServerForm::Signed(action::kUploadAppearance).With(key::kWorn, BuildAppearancePayload()).PostAlways()));
}

}  // namespace quenzo
