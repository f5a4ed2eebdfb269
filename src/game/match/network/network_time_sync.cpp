#include "game/match/network/network_time_sync.h"

#include "engine/base/clock.h"
#include "engine/device/player_prefs.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/platform/platform_info.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(NetworkTimeSync);

namespace {

constexpr double kLatestClock = 4294967;  // Where the room service's clock wraps.
constexpr double kRepairAbove = 4290000;
constexpr double kRepairBelow = 2000000;
constexpr double kRepairedSeconds = 60;
constexpr double kFurthestEnd = 1500;
constexpr double kLeastJumpBack = 6;
constexpr double kLargestJumpBack = 600;
constexpr double kKnownTime = 0.1;
constexpr double kKeptEndTime = -5000000;
constexpr float kRefreshSeconds = 60;
constexpr float kFirstTimeSend = 0.1f;
constexpr float kTimeSendPeriod = 2;
constexpr int64_t kLongestPause = 60;
// While the clock waits, the room's end time is moved on once it has fallen this far behind, about once a second.
constexpr double kHeldEndSlack = 1;
// Ends closer than this are one end, however the room carried it.
constexpr double kSameEnd = 0.01;

Ref<Room> CurrentRoom() {
  return MatchNetworkPlayer::IsInternetMatch() ? RoomNetwork::room() : nullptr;
}

int64_t WallSeconds() {
  return Clock::UtcNow().ToUnixSeconds();
}

bool FromHost() {
  return Multiplayer::CurrentMessage().senderIsMaster;
}

}  // namespace

void NetworkTimeSync::Describe(Schema<NetworkTimeSync>& schema) {
  schema.Method("SendTime", &NetworkTimeSync::SendTime)
      .Remote("SetEndTime", &NetworkTimeSync::SetEndTime)
      .Remote("SyncTime", &NetworkTimeSync::SyncTime);
}

int NetworkTimeSync::RoomMatchMinutes() {
  return PlayerController::MatchMode() == GameMode::kCoop ? ModeRules::Get().coopMatchMinutes : MatchMinutes();
}

int NetworkTimeSync::MatchMinutes() {
  if (const Ref<Room> room = CurrentRoom())
    return room->customProperties().Get<int>(ConnectScreenController::MatchMinutesKey, 0);
  const std::string stored = PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey);
  return stored.empty() ? ModeRules::Get().localMatchMinutes : std::atoi(stored.c_str());
}

void NetworkTimeSync::Awake() {
  instance = this;
  view = GetComponent<NetworkView>();
  if (MatchNetworkPlayer::IsMultiplayer() && !MatchNetworkPlayer::IsInternetMatch() && Network::isServer()) {
    InvokeRepeating(&NetworkTimeSync::SendTime, kFirstTimeSend, kTimeSendPeriod);
    Log::Info("The host keeps the match clock");
  }
}

void NetworkTimeSync::Start() {
  if (!MatchNetworkPlayer::IsMultiplayer() || PlayerController::MatchMode() == GameMode::kLastStanding ||
      PlayerController::MatchMode() == GameMode::kDuel) {
    return set_enabled(false);
  }
  if (MatchNetworkPlayer::IsInternetMatch()) StartCoroutine(&NetworkTimeSync::RefreshServerTime);
}

void NetworkTimeSync::OnDestroy() {
  if (instance == Ref<NetworkTimeSync>(this)) instance = nullptr;
}

Routine NetworkTimeSync::RefreshServerTime() {
  while (true) {
    RoomNetwork::FetchServerTimestamp();
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

void NetworkTimeSync::StartMatchClock() {
  if (CaptureScoreController::instance) CaptureScoreController::instance->matchEnded = false;
  if (MatchNetworkPlayer::IsInternetMatch()) return StartRoomClock();
  StartLocalClock();
}

void NetworkTimeSync::StartRoomClock() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return;
  const double now = RoomNetwork::time();
  bool keepEndTime = true;
  if (PlayerController::MatchMode() == GameMode::kCapturePoints ||
      PlayerController::MatchMode() == GameMode::kCaptureTheFlag) {
    keepEndTime = room->customProperties().Get<double>(ConnectScreenController::MatchTimeKey, 0) >= kKeptEndTime;
  }
  bool renew = true;
  if (matchEndTime < now && PlayerController::MatchMode() != GameMode::kCaptureTheFlag) {
    renew = true;
  } else if (!MatchSceneInitializer::players.empty() &&
             (keepEndTime || PlayerController::MatchMode() != GameMode::kCaptureTheFlag)) {
    renew = false;
  }
  if (!renew) return;
  const int minutes = RoomMatchMinutes();
  double end = now + minutes * 60.0;
  if (end > kLatestClock && now < kLatestClock) end = kLatestClock;
  room->SetCustomProperties(
      {{ConnectScreenController::MatchTimeKey, end}, {ConnectScreenController::MatchPhaseKey, 0}});
  matchEndTime = end;
  stage = kRunning;
  timeLeft = end - now;
  waitingForPlayers = false;
  endSetByHand = false;
}

void NetworkTimeSync::StartLocalClock() {
  if (matchEndTime >= networkTime && !MatchSceneInitializer::players.empty()) return;
  const std::string stored = PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey);
  const double length = (stored.empty() ? ModeRules::Get().localMatchMinutes : std::atoi(stored.c_str())) * 60.0;
  matchEndTime = networkTime + length;
  timeLeft = length;
  if (view) view->RPC(&NetworkTimeSync::SetEndTime, RpcTarget::Others, matchEndTime);
}

// Only the host's word sets the clock of a local game.
void NetworkTimeSync::SetEndTime(double time) {
  if (FromHost() && std::isfinite(time)) matchEndTime = time;
}

void NetworkTimeSync::SyncTime(double time) {
  if (FromHost() && time > networkTime) networkTime = time;
}

void NetworkTimeSync::SendTime() {
  if (view && Network::isServer()) view->RPC(&NetworkTimeSync::SyncTime, RpcTarget::Others, Multiplayer::time());
}

// A newcomer to a local game learns the end and the time together.
void NetworkTimeSync::OnPlayerConnected(NetworkPlayer) {
  if (!view || !Network::isServer()) return;
  view->RPC(&NetworkTimeSync::SetEndTime, RpcTarget::Others, matchEndTime);
  SendTime();
}

void NetworkTimeSync::Update() {
  if (pausedOnIos && MatchNetworkPlayer::IsInternetMatch() && PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    CheckResume();
    if (!RoomNetwork::connected()) return;
  }
  if (MatchNetworkPlayer::IsInternetMatch()) {
    if (!ReadRoomClock()) return;
  } else {
    networkTime = Network::isServer() ? Multiplayer::time() : networkTime + Time::deltaTime();
    timeLeft = matchEndTime - networkTime;
    if (Network::isServer()) HoldLocalClockWhileAlone();
  }
  HandleTimeUp();
  if (std::exchange(queueRestartPending, false)) StartCoroutine(&NetworkTimeSync::RestartQueue);
  lastFrameStamp = WallSeconds();
}

// False when the shared clock is not known yet.
bool NetworkTimeSync::ReadRoomClock() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room || !room->customProperties().ContainsKey(ConnectScreenController::MatchTimeKey)) return true;
  const double now = RoomNetwork::time();
  const double back = networkTime - now;
  const bool hasPlayer = static_cast<bool>(PlayerController::Local());
  if (back > kLeastJumpBack && back < kLargestJumpBack && hasPlayer) {
    Log::Error("The shared clock went back from {} to {}, with the match ending at {}", networkTime, now, matchEndTime);
    RoomNetwork::set_isMessageQueueRunning(true);
    RoomNetwork::Disconnect();
  }
  networkTime = now;
  if (networkTime < kKnownTime) return false;
  matchEndTime = room->customProperties().Get<double>(ConnectScreenController::MatchTimeKey, 0);
  if (hasPlayer && matchEndTime > networkTime + kFurthestEnd) {
    Log::Info("The match would end at {}, long after {}; leaving it", matchEndTime, networkTime);
    MatchSceneInitializer::ReturnToMenuFromMatch();
    return false;
  }
  AdvanceStage();
  if (matchEndTime > kRepairAbove && networkTime < kRepairBelow) {
    room->SetCustomProperties({{ConnectScreenController::MatchTimeKey, networkTime + kRepairedSeconds}});
  }
  timeLeft = matchEndTime > 0 ? matchEndTime - networkTime : -1;
  HoldWhileAlone(room);
  return true;
}

// A match with nobody to fight would run out for nothing: while the player is alone in the room, what was left stays
// left, the room's end time moving on with the shared clock, so that whoever joins finds the match as it was. The
// clock moves on only the end time that it wrote itself: an end that another hand gives the room is kept, and runs.
void NetworkTimeSync::HoldWhileAlone(const Ref<Room>& room) {
  const bool alone = LonePlayerNotice::IsAloneInRoom();
  if (!alone) endSetByHand = false;
  if (timeLeft <= 0 || !alone || endSetByHand) {
    if (std::exchange(waitingForPlayers, false) && !endSetByHand) {
      Log::Info("Another player is here; the match clock runs again");
    }
    return;
  }
  const double roomEnd = room->customProperties().Get<double>(ConnectScreenController::MatchTimeKey, 0);
  if (!waitingForPlayers) {
    waitingForPlayers = true;
    heldTimeLeft = timeLeft;
    heldRoomEnd = roomEnd;
    Log::Info("Alone in the room; the match clock waits with {} seconds left", heldTimeLeft);
  } else if (std::abs(roomEnd - heldRoomEnd) > kSameEnd) {
    endSetByHand = true;
    waitingForPlayers = false;
    Log::Info("The room's end was set to {} by another hand; the match clock runs to it", roomEnd);
    return;
  }
  matchEndTime = networkTime + heldTimeLeft;
  timeLeft = heldTimeLeft;
  if (roomEnd < matchEndTime - kHeldEndSlack) {
    room->SetCustomProperties({{ConnectScreenController::MatchTimeKey, matchEndTime}});
    heldRoomEnd = matchEndTime;
  }
}

// The host of a local game keeps its clock: while nobody has joined, what was left stays left, and whoever connects is
// sent the end as it then stands.
void NetworkTimeSync::HoldLocalClockWhileAlone() {
  if (timeLeft <= 0 || !LonePlayerNotice::IsAloneInRoom()) {
    if (std::exchange(waitingForPlayers, false)) Log::Info("Another player is here; the match clock runs again");
    return;
  }
  if (!std::exchange(waitingForPlayers, true)) {
    heldTimeLeft = timeLeft;
    Log::Info("Alone in the local game; the match clock waits with {} seconds left", heldTimeLeft);
  }
  matchEndTime = networkTime + heldTimeLeft;
  timeLeft = heldTimeLeft;
}

// The room says roughly how long its match has left, for those choosing one to join. Until the last two minutes come
// near no stage can change, and the room's word on it is not read.
void NetworkTimeSync::AdvanceStage() {
  const bool master = RoomNetwork::isMasterClient();
  const double left = matchEndTime - networkTime;
  if (left >= (master ? 130 : 110)) return;
  const Ref<Room> room = RoomNetwork::room();
  stage = room->customProperties().Get<int>(ConnectScreenController::MatchPhaseKey, stage);
  const int previousStage = stage;
  if (stage == kRunning && left < (master ? 130 : 110)) {
    stage = kLastTwoMinutes;
    Log::Info("About two minutes of the match are left");
  } else if (stage == kLastTwoMinutes && left < (master ? 70 : 50)) {
    stage = kLastMinute;
    Log::Info("About one minute of the match is left");
  }
  if (stage != previousStage) room->SetCustomProperties({{ConnectScreenController::MatchPhaseKey, stage}});
}

void NetworkTimeSync::HandleTimeUp() {
  if (timeLeft >= 0) {
    timeUpHandled = false;
    return;
  }
  if (PlayerController::MatchMode() == GameMode::kCaptureTheFlag) {
    timeUpHandled = false;
  } else if (PlayerController::MatchMode() == GameMode::kCapturePoints) {
    if (CaptureScoreController::instance && !timeUpHandled) {
      CaptureScoreController::instance->EndByPoints();
      timeUpHandled = true;
    }
  } else if (PlayerController::MatchMode() == GameMode::kCoop) {
    // The host marks the time up as handled once it has named the leader; until then every frame asks again.
    if (NetworkedEnemyHost::instance && !timeUpHandled) NetworkedEnemyHost::instance->PickLeadingPlayer();
  } else if (const Ref<PlayerController> local = PlayerController::Local()) {
    local->OnMatchTimeUp();
  } else {
    MatchScores::Current().set_MatchScore(0);
    MatchScores::Current().set_MatchKills(0);
  }
}

void NetworkTimeSync::OnApplicationPause(bool paused) {
  if (!MatchNetworkPlayer::IsInternetMatch() || !RoomNetwork::connected()) return;
  const bool onIos =
      PlatformInfo::get_Platform() == PlatformInfo::kIos && PlayerController::MatchMode() != GameMode::kDuel;
  if (paused) {
    if (onIos) {
      pausedOnIos = true;
      queueRestartPending = true;
      RoomNetwork::set_isMessageQueueRunning(false);
    } else {
      RoomNetwork::set_isMessageQueueRunning(true);
      RoomNetwork::Disconnect();
    }
    return;
  }
  if (onIos) CheckResume();
  RoomNetwork::FetchServerTimestamp();
}

// A short sleep keeps the match; a long one means that the others have moved on.
void NetworkTimeSync::CheckResume() {
  pausedOnIos = false;
  const int64_t now = WallSeconds();
  if (now >= lastFrameStamp && now <= lastFrameStamp + kLongestPause) return;
  RoomNetwork::set_isMessageQueueRunning(true);
  RoomNetwork::Disconnect();
}

Routine NetworkTimeSync::RestartQueue() {
  co_await NextFrame();
  co_await NextFrame();
  RoomNetwork::set_isMessageQueueRunning(true);
}

}  // namespace quenzo
