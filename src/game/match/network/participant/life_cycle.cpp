/*
 * Carries a match player from creation to removal on the owner's device and on the copies that
 * others see. Awake reads the kind of match and joins the shared list networkPlayers; Start
 * settles ownership, builds the local screens, restores or clears the score and sends the player's
 * identity. Sends are repeated after a delay or addressed to a latecomer, so that copies created
 * late still catch up. After that, Update drives the owner's timers, teams and mode logic, and
 * OnDestroy takes the player off the list.
 */
#include <algorithm>
#include <charconv>

#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_updates.h"
#include "engine/scene/resources.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/lan_discovery.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(MatchNetworkPlayer);

namespace {

// StartLocal schedules this second sending of name, level, kills and skin; in a networked match
// Start also sends them at once.
constexpr float kIdentityResendDelay = 1.5f;
constexpr float kResumeDelay = 0.1f;
constexpr float kStateResendDelay = 1;
const Color kJoinedColour(1, 0.7f, 0, 1);
const Color kLeftColour(1, 0, 0, 1);

}  // namespace

// The receivers that this class passes to networkView->RPC are entered here as remotes, so a new
// one needs its own entry. Their names match the methods.
void MatchNetworkPlayer::Describe(Schema<MatchNetworkPlayer>& schema) {
  schema.Field("isMine", &MatchNetworkPlayer::isMine)
      .Field("usePresetRecord", &MatchNetworkPlayer::usePresetRecord)
      .Method("StartSpawn", &MatchNetworkPlayer::StartSpawn)
      .Method("ReloadScore", &MatchNetworkPlayer::ReloadScore)
      .Method("ClearRatioCounters", &MatchNetworkPlayer::ClearRatioCounters)
      .Method("OpenInMatchLobby", &MatchNetworkPlayer::OpenInMatchLobby)
      .Method("SendSkin", &MatchNetworkPlayer::SendSkin)
      .Method("ResendState", &MatchNetworkPlayer::ResendState)
      .Method("StopBodyAfterFlagMatch", &MatchNetworkPlayer::StopBodyAfterFlagMatch)
      .Remote("ReceiveTeam", &MatchNetworkPlayer::ReceiveTeam)
      .Remote("ReceiveKills", &MatchNetworkPlayer::ReceiveKills)
      .Remote("ReceiveScore", &MatchNetworkPlayer::ReceiveScore)
      .Remote("ReceiveNickname", &MatchNetworkPlayer::ReceiveNickname)
      .Remote("ReceiveLevel", &MatchNetworkPlayer::ReceiveLevel)
      .Remote("ReceiveLeagueRank", &MatchNetworkPlayer::ReceiveLeagueRank)
      .Remote("ReceiveServerPlayerId", &MatchNetworkPlayer::ReceiveServerPlayerId)
      .Remote("ReceiveClan", &MatchNetworkPlayer::ReceiveClan)
      .Remote("ReceiveSkinPng", &MatchNetworkPlayer::ReceiveSkinPng)
      .Remote("ReceiveTeamScore", &MatchNetworkPlayer::ReceiveTeamScore)
      .Remote("ReceiveFlagCapture", &MatchNetworkPlayer::ReceiveFlagCapture)
      .Remote("ReceiveTeamScoreReset", &MatchNetworkPlayer::ReceiveTeamScoreReset)
      .Remote("ReceiveLeftToResults", &MatchNetworkPlayer::ReceiveLeftToResults)
      .Remote("ReceiveWinner", &MatchNetworkPlayer::ReceiveWinner)
      .Remote("SpawnSceneObject", &MatchNetworkPlayer::SpawnSceneObject);
}

// Null while there is no item manager or it has no network player yet, so callers test the result
// before using it.
Ref<MatchNetworkPlayer> MatchNetworkPlayer::Local() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

// Unranked matches give no league points and pay no rewards. Local and single-player matches are
// unranked, and so is a room whose password property holds text. While no room is known, an
// internet match counts as ranked.
bool MatchNetworkPlayer::IsUnrankedMatch() {
  if (!MatchType::Current().IsInternetMatch || !MatchType::Current().IsMultiplayer) return true;
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return false;
  return !room->customProperties().Get<std::string>(ConnectScreenController::PasswordKey, "").empty();
}

// Guards the receivers: a call counts only if it comes from the device that owns this player, so
// nobody can set a name or declare a winner for somebody else. Outside a networked match there is
// no sender to compare, and the answer is yes.
bool MatchNetworkPlayer::IsCalledByOwner() const {
  return !isMultiplayer || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

void MatchNetworkPlayer::Awake() {
  viaRoomService = MatchType::Current().IsInternetMatch;
  isMultiplayer = MatchType::Current().IsMultiplayer;
  // Without an active connection, the role stored in the preferences decides.
  isHost = Multiplayer::isActive()
               ? Multiplayer::isMaster()
               : PlayerPrefs::GetString(MatchPreferences::RolePrefKey) == MatchPreferences::kHostRole;
  networkView = GetComponent<NetworkView>();
  // OnDestroy takes the entry out again. Ranking, duel ties and the announced player count all
  // work from this list.
  MatchSceneInitializer::networkPlayers.push_back(this);
  if (networkView && networkView->isMine()) RoomNetwork::AddCallbackTarget(gameObject());
}

void MatchNetworkPlayer::Start() {
  Guard(this, "starting the network player", [this] {
    // Outside a networked match isMine keeps the value it already has, as there is no owner to
    // ask.
    if (isMultiplayer) isMine = networkView->isMine();
    if (isMine) StartLocal();
    // Leaves the lambda, not Start: the training step after the guard is still checked for the
    // local player.
    if (!isMultiplayer || !isMine) return SetWaiting(false);
    ShowFirstScreen();
    if (MatchSceneInitializer::CurrentSetupObject) {
      if (const auto camera = MatchSceneInitializer::CurrentSetupObject->GetComponentInChildren<Camera>(true)) {
        SceneCamera::current = camera;
      }
    }
    serverPlayerId = OnlineServices::Instance ? OnlineServices::Instance->AccountId : serverPlayerId;
    networkView->RPC(&MatchNetworkPlayer::ReceiveServerPlayerId, RpcTarget::OthersBuffered, serverPlayerId);
    AnnounceLocalGame();
    // A rejoining player takes kills and score back from MatchScores, which outlives this object.
    // A new one clears both places, so that no earlier match shows through.
    if (restoreMatchState) {
      kills = MatchScores::Current().get_MatchKills();
      score = MatchScores::Current().get_MatchScore();
    } else {
      kills = kReset;
      score = kReset;
      MatchScores::Current().set_MatchKills(0);
      MatchScores::Current().set_MatchScore(0);
    }
    Invoke(&MatchNetworkPlayer::ResendState, kStateResendDelay);
    SendIdentity();
  });
  // A newcomer who left the training unfinished has reached a networked match.
  if (isMine && !TrainingState::get_IsTrainingFinished()) {
    AnalyticsEvents::LogProgressStep(static_cast<int>(ProgressStep::FirstMatchJoined), 0);
  }
}

// Once more, for those whose copy of this player was not there yet.
void MatchNetworkPlayer::ResendState() {
  // The owner alone may speak for this player, and ownership is asked of the view itself.
  if (!networkView->isMine()) return;
  SendTeamToPlayer();
  SendKillsToPlayer();
  ArmCounter();
}

// What only the player's own device does, in or out of a networked match.
void MatchNetworkPlayer::StartLocal() {
  // The table is created once and shared through its instance; a build without the prefab goes on
  // without a table, which is why tableScreen is tested before use.
  if (Resources::Exists(MatchTableScreen::kPrefab, "prefab") && !MatchTableScreen::instance) {
    Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  }
  tableScreen = MatchTableScreen::instance;
  spectatorCamera = GameObject::FindWithTag(kSpectatorCameraTag);
  // Buffered, so that players who join later receive the clan as well. Without a logo nothing is
  // sent.
  if (OnlineServices::Instance && !OnlineServices::Instance->clanLogo.empty()) {
    const OnlineServices& online = *OnlineServices::Instance;
    networkView->RPC(&MatchNetworkPlayer::ReceiveClan, RpcTarget::AllBuffered, online.clanLogo, online.AccountId,
                     online.clanName, online.clanLeaderId);
  }
  Invoke(&MatchNetworkPlayer::SendIdentity, kIdentityResendDelay);
  if (isMultiplayer && viaRoomService) SendLeagueRank();
  if (ModeFlags::Current().isDuel && DuelController::instance) DuelController::instance->Setup();
}

// The table at first, or where a rejoined player left off.
void MatchNetworkPlayer::ShowFirstScreen() {
  // Four ways in: a new player waits at the table; a rejoined one in play spawns again; one who
  // had left or finished sees the result panel; one still waiting gets the table.
  if (!restoreMatchState) {
    if (tableScreen) tableScreen->ShowTableForMode();
    SetWaiting(true);
    return;
  }
  // These two values were written by Update in the earlier session, frame by frame.
  SetWaiting(PlayerSnapshot::storedWaiting);
  leftToResults = PlayerSnapshot::storedLeftToResults;
  if (!waitingToPlay && !finishedPlay) {
    if (tableScreen) tableScreen->HideResult();
    // The spawn is put off by kResumeDelay instead of running inside Start.
    Invoke(&MatchNetworkPlayer::StartSpawn, kResumeDelay);
  } else if (leftToResults || finishedPlay) {
    if (tableScreen) tableScreen->ShowMatchResult("", TeamOutcome::None, false);
  } else if (tableScreen) {
    tableScreen->ShowTableForMode();
  }
}

// A local-network host says what it is hosting. The announcement itself belongs to the discovery of games.
// The host of a local game tells the network of it, as its connect screen stored it; nobody else announces.
void MatchNetworkPlayer::AnnounceLocalGame() {
  if (!lanDiscovery) lanDiscovery = GetComponent<LanDiscovery>();
  if (!lanDiscovery) return;
  // Only the host of a local game announces. For anybody else the component is switched off.
  if (viaRoomService || !isHost) {
    lanDiscovery->set_enabled(false);
    return;
  }
  lanDiscovery->gameName = PlayerPrefs::GetString(ConnectScreenController::kGameNamePrefKey, "");
  lanDiscovery->mapName = PlayerPrefs::GetString(ConnectScreenController::kLastMapPrefKey, "");
  const std::string maxPlayers = PlayerPrefs::GetString(ConnectScreenController::kMaxPlayersPrefKey, "");
  // std::from_chars leaves the value alone when the text holds no number, so the limit is then 0;
  // "8" gives 8.
  int most = 0;
  std::from_chars(maxPlayers.data(), maxPlayers.data() + maxPlayers.size(), most);
  lanDiscovery->maxPlayers = most;
  lanDiscovery->matchLengthText = PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey, "");
  // A starting value; UpdateAnnouncedPlayers replaces it from the next Update on.
  lanDiscovery->playerCount = 0;
  lanDiscovery->mode = MatchModeState::get_CurrentMode();
  lanDiscovery->StartAnnouncing();
  Log::Info("Hosting a local game of mode {}", MatchModeState::get_CurrentMode());
}

// What the host announces counts everyone in the game, those still at the match table too: counting only the bodies
// in play told the network that a host waiting at the table had nobody, and let a full game look open.
void MatchNetworkPlayer::UpdateAnnouncedPlayers() const {
  if (viaRoomService || !isHost || !lanDiscovery) return;
  // Entries whose player is gone test as false and are not counted.
  lanDiscovery->playerCount = static_cast<int>(std::ranges::count_if(
      MatchSceneInitializer::networkPlayers, [](const Ref<MatchNetworkPlayer>& p) { return !!p; }));
}

void MatchNetworkPlayer::SendIdentity() {
  if (!isMultiplayer || !isMine) return;
  SendNickname();
  SendLevel();
  SendKillsToPlayer();
  ArmCounter();
  SendSkin();
}

// Brings a single newcomer up to date, addressed to him alone. Each owner sends for its own
// player.
void MatchNetworkPlayer::SyncToLatecomer(NetworkPlayer player) {
  if (!networkView || !networkView->isMine()) return;
  // Team scores are left out once the match has ended, because EndMatch zeroes them through
  // KeepResults before it sets matchEnded.
  if (ModeFlags::Current().isCaptureTheFlag && !matchEnded) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveTeamScore, player, 1, team1Score);
    networkView->RPC(&MatchNetworkPlayer::ReceiveTeamScore, player, 2, team2Score);
  }
  SendTeamToPlayer(player);
  SendKillsToPlayer(player);
  SendScoreToPlayer(player);
  if (isMultiplayer && viaRoomService && isMine) SendLeagueRank(player);
}

// Whose it is is settled at the start; the others' players have nothing to do each frame.
void MatchNetworkPlayer::Update() {
  if (!isMine) return StopUpdates(*this);
  // Looks again for as long as the table did not exist when StartLocal ran.
  if (!tableScreen) tableScreen = MatchTableScreen::instance;
  UpdateScoreTimer();
  UpdateLevelBar();
  // A level reached in the match is told to the others at once, not only at the next spawn.
  if (const Ref<PlayerExperience>& experience = PlayerExperience::Instance; isMultiplayer && experience) {
    // A level below 1 is not a valid one and is not sent.
    if (const int reached = experience->get_CurrentLevel(); reached >= 1 && reached != level) SendLevel();
  }
  UpdateSpectating();
  TakeSideInTurn();
  RebalanceTeams();
  UpdateFlagMatchClock();
  UpdateLastStanding();
  UpdateAnnouncedPlayers();
  // Kept current all the time, because a dropped connection gives no chance to save later.
  // ShowFirstScreen reads both values after a rejoin.
  if (viaRoomService) {
    PlayerSnapshot::storedWaiting = waitingToPlay;
    PlayerSnapshot::storedLeftToResults = leftToResults;
  }
  UpdateLeaveCountdown();
}

void MatchNetworkPlayer::UpdateLevelBar() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  if (!experience || !isMultiplayer) return;
  // The bar belongs to the pauses between lives. Spectating, the armoury, a requested departure
  // and an ended match hide it.
  const bool between = (waitingToPlay || matchOver) && !spectating && !inMatchLobby && !leaveRequested;
  const bool shown = between && !matchEnded;
  // Calls the setter on a change alone, not once per frame.
  if (experience->get_ShowLevelBar() != shown) experience->SetLevelBarVisible(shown);
}

void MatchNetworkPlayer::OnDestroy() {
  if (isMine) {
    // False leaves the lobby's visibility alone while the player object is being taken down.
    CloseInMatchLobby(false);
  } else if (const Ref<PlayerController> local = PlayerController::Local(); local && !nickname.empty()) {
    // A copy whose name never arrived goes without a message, since there would be no name to
    // show.
    local->feed->ShowFeedMessageColoured(nickname + " " + Localizer::Get("player.left"), kLeftColour);
  }
  // Without this the list would keep an entry for a destroyed player.
  std::erase(MatchSceneInitializer::networkPlayers, Ref<MatchNetworkPlayer>(this));
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void MatchNetworkPlayer::ReceiveNickname(std::string received) {
  if (!IsCalledByOwner() || received.size() > kLongestName) return;
  const Ref<PlayerController> local = PlayerController::Local();
  // Compared before the new name is stored. The identity is sent more than once, and a repeat with
  // the same name must not announce the player again. Without a local body there is no feed, and
  // the name is just taken over.
  if (!isMine && local && received != nickname) {
    local->feed->ShowFeedMessageColoured(received + " " + Localizer::Get("player.joined"), kJoinedColour);
  }
  nickname = std::move(received);
}

}  // namespace quenzo
