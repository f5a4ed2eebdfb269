/*
 * Runs a duel as a state machine that Update steps each frame. An opponent's arrival takes Waiting
 * to Pausing, and the master leads from there through Countdown to Running; the other client
 * follows by the master's messages. If the opponent leaves a running duel the clock stands still
 * in OpponentGone, and his return resumes it unless LastGrace has begun. EndMatch reaches Over,
 * ShowEndView moves on to Acknowledged, and a ready from both players starts the next countdown.
 * The room's property is updated along the way for clients that join.
 */
#include "game/match/modes/duel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/localization/localizer.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/duel_figures.h"
#include "game/match/modes/duel_panel.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_respawn.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(DuelController);

namespace {

constexpr float kClockSendPeriod = 0.5f;
constexpr char kGoTerm[] = "duel.go";

bool IsMaster() {
  return RoomNetwork::isMasterClient();
}

constexpr char kOpponentGoneTerm[] = "duel.waiting";

void ShowWaiting(bool shown) {
  if (MatchHud::Instance && MatchHud::Instance->modes->waitingForTeamsObject) {
    MatchHud::Instance->modes->waitingForTeamsObject->SetActive(shown);
  }
}

// How long a vanished opponent still has to come back, to the nearest second (a half to the even one).
void ShowGraceLeft(float seconds) {
  const Ref<GameObject> waiting = MatchHud::Instance ? MatchHud::Instance->modes->waitingForTeamsObject : nullptr;
  const Ref<UILabel> label = waiting ? waiting->GetComponent<UILabel>() : nullptr;
  if (label) label->set_text(fmt::format("{}: {}", Localizer::Get(kOpponentGoneTerm), std::lrint(seconds)));
}

// A fallen player counts down to his next life only while the duel runs: while it waits for a vanished opponent, the
// wait is the one thing the screen tells him, and he waits on his feet.
void ComeBackAtOnce() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player || !player->get_IsDead() || !LocalPlayerFlags::Current().watchingKiller || !player->respawn) return;
  player->respawn->Respawn();
}

}  // namespace

void DuelController::Describe(Schema<DuelController>& schema) {
  schema.Method("ForceCountdown", &DuelController::ForceCountdown)
      .Method("Pause", &DuelController::Pause)
      .Remote("DuelStartMessage", &DuelController::DuelStartMessage)
      .Remote("DuelCountdownMessage", &DuelController::DuelCountdownMessage)
      .Remote("DuelResumeMessage", &DuelController::DuelResumeMessage)
      .Remote("DuelReadyMessage", &DuelController::DuelReadyMessage)
      .Remote("DuelClockMessage", &DuelController::DuelClockMessage)
      .Remote("DuelEndedMessage", &DuelController::DuelEndedMessage)
      .Required("figures", &DuelController::figures);
}

int DuelController::GetDuelState() {
  const Ref<Room> room = RoomNetwork::room();
  return room ? room->customProperties().Get<int>(ConnectScreenController::DuelStateKey, kPreparing) : kPreparing;
}

void DuelController::SetDuelState(int value) {
  const Ref<Room> room = RoomNetwork::room();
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
  if (MatchNetworkPlayer::MatchMode() != GameMode::kDuel || !MatchNetworkPlayer::IsMultiplayer())
    return set_enabled(false);
  instance = this;
  networkView = GetComponent<NetworkView>();
  RoomNetwork::AddCallbackTarget(gameObject());
}

// The panel comes first because the figures hang from its anchors, and Build makes none without
// it. A later call keeps the panel, and keeps a state that has moved past Created.
void DuelController::Setup() {
  if (!panel) {
    if (const Ref<GameObject> prefab = Resources::Load<GameObject>(DuelPanel::kPrefab)) {
      panel = Instantiate(prefab)->GetComponent<DuelPanel>();
    }
  }
  if (figures) figures->Build();
  if (panel) {
    panel->Open();
    panel->Setup();
  }
  if (figures) figures->Hook();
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
      // Only the master leaves the pause by its timer; the other client holds at 0 until
      // DuelCountdownMessage comes.
      phaseTimer -= Time::deltaTime();
      if (phaseTimer < 0) {
        phaseTimer = 0;
        if (IsMaster()) BeginCountdown();
      }
      break;
    default:
      break;
  }
  // Suspended counts too: a player who lost the connection and is now master with nobody opposite
  // has to wait like one who never left.
  if (IsMaster() && (state == State::Suspended || state == State::Running) && !opponent) WaitForOpponent();
  // Runs after UpdateGrace, so a return in the very frame that begins LastGrace is already too
  // late.
  if (state == State::OpponentGone && graceLeft >= 0 && opponent) ResumeMatch();
  if (figures) figures->UpdateModels();
}

void DuelController::FindOpponent() {
  if (opponent) return;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player || player->isMine) continue;
    opponent = player;
    if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->SendSkin();
    if (figures) figures->SendWholeLook();
    if (state == State::Waiting) {
      state = State::Pausing;
      phaseTimer = ModeRules::Get().duelPauseSeconds;
    }
    return;
  }
}

void DuelController::UpdateClock() {
  timeLeft -= Time::deltaTime();
  if (timeLeft < 0) {
    // Zero rather than a small negative, so ElapsedSeconds gives exactly the duel's length.
    timeLeft = 0;
    return EndMatch();
  }
  if (!IsMaster() || Time::time() < nextTimeSend) return;
  // Both clients count by themselves; a send at 10.0 is followed by the next at 10.5 or the first
  // frame after, which corrects the other's drift.
  nextTimeSend = Time::time() + kClockSendPeriod;
  networkView->RPC(&DuelController::DuelClockMessage, RpcTarget::Others, timeLeft);
}

void DuelController::UpdateGrace() {
  // Until the last part of the grace only the master counts; a client that becomes master later
  // starts from the full time that WaitForOpponent gave it.
  if (state == State::OpponentGone && !IsMaster()) return;
  graceLeft -= Time::deltaTime();
  ShowGraceLeft(graceLeft);
  // With a grace of 30 and a last part of 5, for example, a return at 5.2 resumes the duel, while
  // below 5 the room is marked over and no return counts.
  if (state == State::OpponentGone && graceLeft < ModeRules::Get().duelLastGraceSeconds) {
    state = State::LastGrace;
    SetDuelState(kRoomOver);
  }
  if (graceLeft >= 0) return;
  timeLeft = graceLeft = 0;
  EndMatch();
}

void DuelController::UpdateCountdown() {
  phaseTimer -= Time::deltaTime();
  // Rounded down: 2.4 seconds left shows 2, and below one second the floor is 0 and the go word
  // takes the number's place.
  const int second = static_cast<int>(std::floor(phaseTimer));
  if (countdownShown == -1 || second < countdownShown) {
    countdownShown = second;
    if (panel) panel->PlayTick();
  }
  if (panel) panel->SetCountdownText(second <= 0 ? Localizer::Get(kGoTerm) : std::to_string(second));
  if (phaseTimer >= 0) return;
  phaseTimer = 0;
  // The other client waits at 0 for DuelStartMessage, which brings its side and the clock.
  if (!IsMaster()) return;
  countdownShown = -1;
  LaunchMatch();
}

// Shared by the master and the receiver of its message. Both ready flags are cleared, so a rematch
// after this one needs both players to press again.
void DuelController::StartCountdown(float seconds) {
  SetDuelState(kPreparing);
  iAmReady = opponentReady = false;
  opponentAtEnd = false;
  if (panel) {
    panel->SetReadyButton(true);
    panel->ShowCountdown();
  }
  state = State::Countdown;
  phaseTimer = seconds;
}

void DuelController::BeginCountdown() {
  StartCountdown(ModeRules::Get().duelCountdownSeconds);
  networkView->RPC(&DuelController::DuelCountdownMessage, RpcTarget::Others, ModeRules::Get().duelCountdownSeconds);
}

void DuelController::ForceCountdown() {
  state = State::Pausing;
  BeginCountdown();
}

void DuelController::DuelCountdownMessage(float seconds) {
  // The finite check has to come before the clamp: std::clamp returns a NaN unchanged, and a NaN
  // timer never falls below 0.
  if (FromMaster() && std::isfinite(seconds))
    StartCountdown(std::clamp(seconds, 0.f, ModeRules::Get().duelCountdownSeconds));
}

void DuelController::LaunchMatch() {
  if (const Ref<Room> room = RoomNetwork::room()) room->set_open(false);
  matchStarted = true;
  SetDuelState(kRoomRunning);
  StartMatch();
  timeLeft = ModeRules::Get().duelSeconds;
  networkView->RPC(&DuelController::DuelStartMessage, RpcTarget::Others, ModeRules::Get().duelSeconds, ReceiverSide());
}

void DuelController::StartMatch() {
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  // A participant who still has a player on the field keeps it; only one without is reset.
  if (own && !PlayerController::Local()) own->spawning->ResetForNewMatch(0);
  matchStarted = true;
  if (panel) {
    panel->SetReadyButton(true);
    panel->Close();
  }
  state = State::Running;
}

void DuelController::DuelStartMessage(float duration, int ownSide) {
  if (!FromMaster() || !std::isfinite(duration) || !TeamSide::IsSide(ownSide)) return;
  // Set before StartMatch, which may reset the participant, because side decides the spawn areas.
  side = ownSide;
  StartMatch();
  timeLeft = std::clamp(duration, 0.f, ModeRules::Get().duelSeconds);
}

// A client that came back afresh is still in Pausing or Countdown and needs the whole start; one
// that was only suspended just runs on. In any other state the remaining time is ignored.
void DuelController::DuelResumeMessage(float remaining, int ownSide) {
  if (!FromMaster() || !std::isfinite(remaining) || !TeamSide::IsSide(ownSide)) return;
  side = ownSide;
  if (state == State::Pausing || state == State::Countdown) {
    StartMatch();
  } else if (state == State::Suspended) {
    state = State::Running;
  } else {
    return;
  }
  timeLeft = std::clamp(remaining, 0.f, ModeRules::Get().duelSeconds);
}

void DuelController::DuelClockMessage(float remaining) {
  if (FromMaster() && !IsMaster() && std::isfinite(remaining))
    timeLeft = std::clamp(remaining, 0.f, ModeRules::Get().duelSeconds);
}

// Whoever is second completes the pair, but the master alone starts the countdown. If the master
// presses last it happens here; if the other does, it happens in the master's DuelReadyMessage.
void DuelController::PressReady() {
  if (iAmReady) return;
  iAmReady = true;
  networkView->RPC(&DuelController::DuelReadyMessage, RpcTarget::Others);
  if (panel) {
    panel->SetStatus(DuelPanel::kNoStatus, false);
    panel->SetReadyButton(false);
  }
  if (opponentReady && IsMaster()) {
    state = State::Pausing;
    BeginCountdown();
  }
}

void DuelController::DuelReadyMessage() {
  if (!opponent || Multiplayer::CurrentMessage().sender.ID != opponent->networkView->ownerId()) return;
  opponentReady = true;
  if (!iAmReady) {
    if (panel) panel->SetStatus(DuelPanel::kOpponentReady, false);
    return;
  }
  if (!IsMaster()) return;
  state = State::Pausing;
  BeginCountdown();
}

// timeLeft is not touched, and only Running counts it down, so the duel goes on later from where
// it stopped.
void DuelController::WaitForOpponent() {
  ComeBackAtOnce();
  ShowWaiting(true);
  state = State::OpponentGone;
  graceLeft = ModeRules::Get().duelGraceSeconds;
  ShowGraceLeft(graceLeft);
}

void DuelController::ResumeMatch() {
  ShowWaiting(false);
  state = State::Running;
  if (IsMaster()) networkView->RPC(&DuelController::DuelResumeMessage, RpcTarget::Others, timeLeft, ReceiverSide());
}

void DuelController::EndMatch() {
  if (figures) {
    figures->ShowOwnWeapon();
    figures->SendWeapon();
  }
  // Over has to be set before the settlement: ShowEndView does nothing in any other state.
  state = State::Over;
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  if (own && PlayerController::Local()) own->settlement->EndMatch("", 0, 0, 0);
  SetDuelState(kRoomOver);
}

void DuelController::ShowEndView(bool extra) {
  if (state != State::Over) return;
  if (networkView) networkView->RPC(&DuelController::DuelEndedMessage, RpcTarget::Others, RoomNetwork::player());
  state = State::Acknowledged;
  if (panel) panel->ShowEndSection(extra || opponentLeftAfterEnd);
}

// The opponent speaks only for itself.
void DuelController::DuelEndedMessage(NetworkPlayer player) {
  const NetworkPlayer sender = Multiplayer::CurrentMessage().sender;
  if (!opponent || sender != player || sender.ID != opponent->networkView->ownerId()) return;
  // Remembered even if this player is still at the result; the status line is for one who is at
  // the end, and does not replace the opponent's ready.
  opponentAtEnd = true;
  if (panel && state == State::Acknowledged && !opponentReady) panel->SetStatus(DuelPanel::kOpponentAtEnd, false);
}

// A suspended duel runs again through DuelResumeMessage, or goes to the grace wait if this client
// is master and has no opponent.
void DuelController::Pause() {
  if (state == State::Countdown) state = State::Waiting;
  if (state == State::Running) state = State::Suspended;
}

void DuelController::OnPlayerLeft(NetworkPlayer player) {
  if (opponent && opponent->networkView->ownerId() == player.ID) opponent = nullptr;
  if (state == State::Pausing || state == State::Countdown) {
    // Before the first match the duel just waits for another opponent. During a rematch's
    // countdown it ends: Over is set first because ShowEndView demands it.
    if (matchStarted) {
      state = State::Over;
      SetDuelState(kRoomOver);
      ShowEndView(true);
    } else {
      state = State::Waiting;
      if (panel) panel->ShowWaiting();
    }
  } else if (state == State::Over) {
    opponentLeftAfterEnd = true;
    if (panel) panel->SetStatus(DuelPanel::kNoStatus, true);
  } else if (state == State::Running) {
    WaitForOpponent();
  }
}

void DuelController::OnLeftRoom() {
  if (state == State::Running) state = State::Suspended;
}

// An opponent who left after the end stays on show until the result is left behind.
bool DuelController::IsOpponentShown() const {
  return (opponent || opponentLeftAfterEnd) && state != State::Waiting && state != State::Pausing &&
         state != State::Acknowledged;
}

void DuelController::OnDestroy() {
  RoomNetwork::RemoveCallbackTarget(gameObject());
  // Setup created the panel outside this object, so it would otherwise outlive the duel.
  if (panel) Destroy(panel->gameObject());
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace quenzo
