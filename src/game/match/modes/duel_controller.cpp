#include "game/match/modes/duel_controller.h"

#include <cmath>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

QUENZO_REGISTER(DuelController);

namespace {

constexpr float kPauseSeconds = 2;
constexpr float kCountdownSeconds = 5;
constexpr float kGraceSeconds = 30;
constexpr float kLastGraceSeconds = 8;
constexpr float kClockSendPeriod = 0.5f;

bool IsMaster() {
  return PhotonNetwork::isMasterClient();
}

void ShowWaiting(bool shown) {
  if (MatchHud::Instance && MatchHud::Instance->waitingForTeamsObject) {
    MatchHud::Instance->waitingForTeamsObject->SetActive(shown);
  }
}

}  // namespace

void DuelController::Describe(Schema<DuelController>& schema) {
  schema.Method("ForceCountdown", &DuelController::ForceCountdown)
      .Method("Pause", &DuelController::Pause)
      .Remote("DuelStartMessage", &DuelController::DuelStartMessage)
      .Remote("DuelCountdownMessage", &DuelController::DuelCountdownMessage)
      .Remote("DuelResumeMessage", &DuelController::DuelResumeMessage)
      .Remote("DuelReadyMessage", &DuelController::DuelReadyMessage)
      .Remote("DuelClockMessage", &DuelController::DuelClockMessage);
}

int DuelController::GetDuelState() {
  const Ref<Room> room = PhotonNetwork::room();
  return room ? room->customProperties().Get<int>(ConnectScreenController::DuelStateKey, kPreparing) : kPreparing;
}

void DuelController::SetDuelState(int value) {
  const Ref<Room> room = PhotonNetwork::room();
  if (!room) return;
  room->SetCustomProperties({{ConnectScreenController::DuelStateKey, value}});
  if (value == kRoomOver) {
    Log::Info("The duel is over");
  } else {
    Log::Info("The duel's state is now {}", value);
  }
}

// The flow of a duel is the master's to decide; another player's word for it is not taken.
bool DuelController::FromMaster() {
  return Multiplayer::CurrentMessage().senderIsMaster;
}

void DuelController::Awake() {
  if (!GlobalDefinitions::isMode8 || !GlobalDefinitions::IsMultiplayer) return set_enabled(false);
  instance = this;
  photonView = GetComponent<NetworkView>();
  PhotonNetwork::AddCallbackTarget(gameObject());
}

void DuelController::Setup() {
  if (state == State::Created) state = State::Waiting;
}

void DuelController::Update() {
  FindOpponent();
  switch (state) {
    case State::Running:
      UpdateClock();
      break;
    case State::OpponentGone:
    case State::LastGrace:
      UpdateGrace();
      break;
    case State::Countdown:
      UpdateCountdown();
      break;
    case State::Pausing:
      phaseTimer -= Time::deltaTime();
      if (phaseTimer < 0) {
        phaseTimer = 0;
        if (IsMaster()) BeginCountdown();
      }
      break;
    default:
      break;
  }
  if (IsMaster() && (state == State::Suspended || state == State::Running) && !opponent) WaitForOpponent();
  if (state == State::OpponentGone && graceLeft >= 0 && opponent) ResumeMatch();
}

void DuelController::FindOpponent() {
  if (opponent) return;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player || player->isMine) continue;
    opponent = player;
    if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->SendSkin();
    if (state == State::Waiting) {
      state = State::Pausing;
      phaseTimer = kPauseSeconds;
    }
    return;
  }
}

void DuelController::UpdateClock() {
  timeLeft -= Time::deltaTime();
  if (timeLeft < 0) {
    timeLeft = 0;
    return EndMatch();
  }
  if (!IsMaster() || Time::time() < nextTimeSend) return;
  nextTimeSend = Time::time() + kClockSendPeriod;
  photonView->RPC(&DuelController::DuelClockMessage, RpcTarget::Others, timeLeft);
}

void DuelController::UpdateGrace() {
  if (state == State::OpponentGone && !IsMaster()) return;
  graceLeft -= Time::deltaTime();
  if (state == State::OpponentGone && graceLeft < kLastGraceSeconds) {
    state = State::LastGrace;
    SetDuelState(kRoomOver);
  }
  if (graceLeft >= 0) return;
  timeLeft = graceLeft = 0;
  EndMatch();
}

void DuelController::UpdateCountdown() {
  phaseTimer -= Time::deltaTime();
  const int second = static_cast<int>(std::floor(phaseTimer));
  if (countdownShown == -1 || second < countdownShown) countdownShown = second;
  if (phaseTimer >= 0) return;
  phaseTimer = 0;
  if (!IsMaster()) return;
  countdownShown = -1;
  LaunchMatch();
}

void DuelController::StartCountdown(float seconds) {
  SetDuelState(kPreparing);
  iAmReady = opponentReady = false;
  state = State::Countdown;
  phaseTimer = seconds;
}

void DuelController::BeginCountdown() {
  StartCountdown(kCountdownSeconds);
  photonView->RPC(&DuelController::DuelCountdownMessage, RpcTarget::Others, kCountdownSeconds);
}

void DuelController::ForceCountdown() {
  state = State::Pausing;
  BeginCountdown();
}

void DuelController::DuelCountdownMessage(float seconds) {
  if (FromMaster() && std::isfinite(seconds)) StartCountdown(std::clamp(seconds, 0.f, kCountdownSeconds));
}

void DuelController::LaunchMatch() {
  if (const Ref<Room> room = PhotonNetwork::room()) room->set_open(false);
  matchStarted = true;
  SetDuelState(kRoomRunning);
  StartMatch();
  timeLeft = kMatchSeconds;
  photonView->RPC(&DuelController::DuelStartMessage, RpcTarget::Others, kMatchSeconds, ReceiverSide());
}

void DuelController::StartMatch() {
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  if (own && !ItemManager::sharedManager->myPlayerObject) own->ResetForNewMatch(0);
  matchStarted = true;
  state = State::Running;
}

void DuelController::DuelStartMessage(float duration, int ownSide) {
  if (!FromMaster() || !std::isfinite(duration) || (ownSide != 1 && ownSide != 2)) return;
  side = ownSide;
  StartMatch();
  timeLeft = std::clamp(duration, 0.f, kMatchSeconds);
}

void DuelController::DuelResumeMessage(float remaining, int ownSide) {
  if (!FromMaster() || !std::isfinite(remaining) || (ownSide != 1 && ownSide != 2)) return;
  side = ownSide;
  if (state == State::Pausing || state == State::Countdown) {
    StartMatch();
  } else if (state == State::Suspended) {
    state = State::Running;
  } else {
    return;
  }
  timeLeft = std::clamp(remaining, 0.f, kMatchSeconds);
}

void DuelController::DuelClockMessage(float remaining) {
  if (FromMaster() && !IsMaster() && std::isfinite(remaining)) timeLeft = std::clamp(remaining, 0.f, kMatchSeconds);
}

void DuelController::PressReady() {
  if (iAmReady) return;
  iAmReady = true;
  photonView->RPC(&DuelController::DuelReadyMessage, RpcTarget::Others);
  if (opponentReady && IsMaster()) {
    state = State::Pausing;
    BeginCountdown();
  }
}

void DuelController::DuelReadyMessage() {
  if (!opponent || Multiplayer::CurrentMessage().sender.ID != opponent->photonView->ownerId()) return;
  opponentReady = true;
  if (!iAmReady || !IsMaster()) return;
  state = State::Pausing;
  BeginCountdown();
}

void DuelController::WaitForOpponent() {
  ShowWaiting(true);
  state = State::OpponentGone;
  graceLeft = kGraceSeconds;
}

void DuelController::ResumeMatch() {
  ShowWaiting(false);
  state = State::Running;
  if (IsMaster()) photonView->RPC(&DuelController::DuelResumeMessage, RpcTarget::Others, timeLeft, ReceiverSide());
}

void DuelController::EndMatch() {
  state = State::Over;
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  if (own && ItemManager::sharedManager->myPlayerObject) own->EndMatch("", 0, 0, 0);
  SetDuelState(kRoomOver);
}

void DuelController::ShowEndView(bool) {
  if (state == State::Over) state = State::Acknowledged;
}

void DuelController::Pause() {
  if (state == State::Countdown) state = State::Waiting;
  if (state == State::Running) state = State::Suspended;
}

void DuelController::OnPlayerLeft(NetworkPlayer player) {
  if (opponent && opponent->photonView->ownerId() == player.ID) opponent = nullptr;
  if (state == State::Pausing || state == State::Countdown) {
    if (matchStarted) {
      state = State::Over;
      SetDuelState(kRoomOver);
      ShowEndView(true);
    } else {
      state = State::Waiting;
    }
  } else if (state == State::Over) {
    opponentLeftAfterEnd = true;
  } else if (state == State::Running) {
    WaitForOpponent();
  }
}

void DuelController::OnLeftRoom() {
  if (state == State::Running) state = State::Suspended;
}

bool DuelController::IsOpponentShown() const {
  return (opponent || opponentLeftAfterEnd) && state != State::Waiting && state != State::Pausing &&
         state != State::Acknowledged;
}

}  // namespace quenzo
