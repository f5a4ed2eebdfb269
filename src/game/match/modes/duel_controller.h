#pragma once

#include "engine/net/network_player.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/match/modes/team_side.h"

namespace quenzo {

class DuelFigures;
class DuelPanel;
class MatchNetworkPlayer;
class NetworkView;

// Runs a duel: finds the opponent, counts down, keeps the two minutes, waits for an opponent who has vanished, and
// offers a rematch. The master decides each step. Times are seconds. The panel's two figures are DuelFigures', beside
// it on its object.
class DuelController : public ScriptBehaviour, public RoomListener {
 public:
  enum class State {
    Created = 0,
    Waiting = 1,
    Pausing = 2,  // Before the countdown.
    Countdown = 3,
    Running = 4,
    OpponentGone = 5,
    LastGrace = 6,  // Too late for the opponent to come back.
    Over = 7,
    Suspended = 8,  // This player has lost the connection.
    Acknowledged = 9,
  };

  // What the room's property tells a joining client.
  enum RoomState { kPreparing = 0, kRoomOver = 1, kRoomRunning = 2 };

  static void Describe(Schema<DuelController>& schema);

  static inline Ref<DuelController> instance;
  static int GetDuelState();
  static void SetDuelState(int value);

  // By the local participant, when it starts.
  void Setup();
  void PressReady();
  // Leaves the result for the rematch offer.
  void ShowEndView(bool opponentLeft);
  float ElapsedSeconds() const { return ModeRules::Get().duelSeconds - timeLeft; }
  bool IsOpponentShown() const;

  // The opponent, once there is one: looked for each frame, and by the figures when his look comes first.
  void FindOpponent();

  bool get_OpponentAtEnd() const { return opponentAtEnd; }

  Ref<DuelPanel> get_Panel() const { return panel; }
  // The panel's two figures and the looks they show, beside this one.
  Ref<DuelFigures> get_Figures() const { return figures; }

  State state = State::Created;
  float timeLeft = ModeRules::Get().duelSeconds;
  Ref<MatchNetworkPlayer> opponent;
  int side = 1;  // Whose spawn areas this player uses.

 private:
  void Awake() override;
  void Update() override;
  void OnPlayerLeft(NetworkPlayer player) override;
  void OnLeftRoom() override;
  void OnDestroy() override;
  // "DuelEndedMessage": the opponent has left the result and stands at the end, where a rematch is offered.
  void DuelEndedMessage(NetworkPlayer player);

  void UpdateCountdown();
  void UpdateClock();
  void UpdateGrace();
  void BeginCountdown();
  void LaunchMatch();
  void StartMatch();
  void WaitForOpponent();
  void ResumeMatch();
  void EndMatch();
  int OtherSide() const { return side == TeamSide::kRed ? TeamSide::kBlue : TeamSide::kRed; }

  void DuelCountdownMessage(float seconds);
  void DuelStartMessage(float duration, int ownSide);
  void DuelResumeMessage(float remaining, int ownSide);
  void DuelClockMessage(float remaining);
  void DuelReadyMessage();
  void StartCountdown(float seconds);
  void ForceCountdown();
  void Pause();
  // The side that the receiver of a start or a resume takes.
  int ReceiverSide() const { return side == TeamSide::kRed ? TeamSide::kBlue : TeamSide::kRed; }
  static bool FromMaster();

  Ref<NetworkView> networkView;
  Ref<DuelPanel> panel;
  Ref<DuelFigures> figures;
  float graceLeft = 0;
  float nextTimeSend = 0;
  float phaseTimer = 0;
  bool iAmReady = false;
  bool opponentReady = false;
  bool matchStarted = false;
  bool opponentLeftAfterEnd = false;
  bool opponentAtEnd = false;
  int countdownShown = -1;
};

}  // namespace quenzo
