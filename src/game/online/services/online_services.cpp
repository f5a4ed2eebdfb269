#include "game/online/services/online_services.h"

#include "engine/base/crypto.h"
#include "engine/base/text.h"
#include "engine/device/keychain.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/input/input.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/build_edition.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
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
#include "game/online/web/server_urls.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/notifications/remote_notifications.h"
#include "game/services/social/social_network_manager.h"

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
  if (notifications && !notifications->TryRegister()) notifications->ResendStoredToken();
}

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
  if (!signingKey) {
    Log::Warning("A request to {} cannot be signed before the online services start", path);
    return false;
  }
  const std::int64_t stamp = ServerClock::StampSeconds();
  protocol::SignRequest(fields, "POST", path, AccountKey(), *signingKey, stamp);
  return true;
}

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
  signingKey = Settings::GetString(kSigningKeySetting, "");
  if (signingKey->empty()) Log::Error("The setting {} is empty", kSigningKeySetting);
  StartBackgroundWork();
  co_await SavedSocialData::LoadSocialData();
  DontDestroyOnLoad(gameObject());
  LoadAccount();
  RegisterForPushes();
  SavedSocialData::PruneFriendJoinTimes();
}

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
  touchFreeStamp = Time::realtimeSinceStartup() + kFirstTouchGraceSeconds;
  OnlineReports::RestartPendingRatingLoop();
}

void OnlineServices::Update() {
  BackendSession::Step();
  ServerRequest::FollowAll();
  if (serverCode == protocol::kBarredServerCode && RoomNetwork::connected()) {
    RoomNetwork::set_isMessageQueueRunning(true);
    RoomNetwork::Disconnect();
  }
  WatchTouches();
}

void OnlineServices::WatchTouches() {
  const float now = Time::realtimeSinceStartup();
  if (Input::touchCount() == 0) touchFreeStamp = now;
  touchHeld = now - touchFreeStamp > kLongTouchSeconds;
}

void OnlineServices::OnApplicationPause(bool paused) {
  if (paused) {
    AnalyticsEvents::SaveProgressStep();
    return;
  }
  ServerClock::serverTimeKnown = false;
  Restart(&OnlineServices::Resume);
}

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

void OnlineServices::RefreshShownScene() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  bool profileShown = scene == SceneNames::kFriends && FriendsScreen::IsProfileShown;
  if (scene == SceneNames::kClans) {
    if (!clanId.empty()) OnlineClan::Instance->StartCoroutine(OnlineClan::Instance->FetchClanData());
    FriendStatuses::Instance->RefreshShown(ClansController::invitePanelOpen);
    profileShown = ClansController::profileShown;
  }
  if (profileShown && onlineEnabled)
    OnlineRecords::Instance->StartCoroutine(OnlineRecords::Instance->FetchAndFileProfile(UiLoader::currentPlayerId));
}

// A clan founded, joined or left after the sign-in makes the leaderboards' kept lists old, as a level gained does: the
// clans list would not show the player's new clan, nor count his points in it, beside his own row that does.
void OnlineServices::set_ClanId(std::string id) {
  if (isSignedIn && id != clanId) {
    PlayerPrefs::SetString(LeaderboardsController::get_RequestTimeKey(),
                           LeaderboardsController::FormatRequestTime(DateTime::UtcNow().AddHours(-2)));
  }
  clanId = std::move(id);
  ClanIdChanged.Raise(clanId);
}

Wait OnlineServices::WaitForAccountId() {
  return WaitWhile([this] { return AccountId.empty(); });
}

Wait OnlineServices::WaitWhileTouchHeld() {
  return WaitWhile([this] { return touchHeld; });
}

Routine OnlineServices::ShowProgressOf(ServerRequest request) {
  if (!request.WasSent()) co_return;
  RaiseRequestStarted();
  co_await request;
  RaiseRequestFinished();
}

Routine OnlineServices::SendOnce(ServerRequest request) {
  co_await request;
  if (!request.Succeeded()) request.Warn();
}

}  // namespace quenzo
