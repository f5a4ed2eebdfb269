#pragma once

#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class DuelPanel;
class MatchNetworkPlayer;
class NetworkView;

// Runs a duel: finds the opponent, counts down, keeps the two minutes, waits for an opponent who has vanished, and
// offers a rematch. The master decides each step. Times are seconds.
class DuelController : public MonoBehaviour, public RoomListener {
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

  static constexpr float kMatchSeconds = 120;

  static void Describe(Schema<DuelController>& schema);

  static inline Ref<DuelController> instance;
  static int GetDuelState();
  static void SetDuelState(int value);

  // By the local participant, when it starts.
  void Setup();
  void PressReady();
  // Leaves the result for the rematch offer.
  void ShowEndView(bool opponentLeft);
  float ElapsedSeconds() const { return kMatchSeconds - timeLeft; }
  bool IsOpponentShown() const;

  State state = State::Created;
  float timeLeft = kMatchSeconds;
  Ref<MatchNetworkPlayer> opponent;
  int side = 1;  // Whose spawn areas this player uses.

 private:
  void Awake() override;
  void Update() override;
  void OnPlayerLeft(NetworkPlayer player) override;
  void OnLeftRoom() override;

  void FindOpponent();
  void UpdateCountdown();
  void UpdateClock();
  void UpdateGrace();
  void BeginCountdown();
  void LaunchMatch();
  void StartMatch();
  void WaitForOpponent();
  void ResumeMatch();
  void EndMatch();
  void RematchIfAgreed();
  int OtherSide() const { return side == 2 ? 1 : 2; }

  void DuelCountdownMessage(float seconds);
  void DuelStartMessage(float duration, int ownSide);
  void DuelResumeMessage(float remaining, int ownSide);
  void DuelClockMessage(float remaining);
  void DuelReadyMessage();
  void StartCountdown(float seconds);
  void ForceCountdown();
  void Pause();
  // The side that the receiver of a start or a resume takes.
  int ReceiverSide() const { return side == 2 ? 1 : 2; }
  static bool FromMaster();

  Ref<NetworkView> photonView;
  Ref<DuelPanel> panel;
  float graceLeft = 0;
  float nextTimeSend = 0;
  float phaseTimer = 0;
  bool iAmReady = false;
  bool opponentReady = false;
  bool matchStarted = false;
  bool opponentLeftAfterEnd = false;
  int countdownShown = -1;
};

}  // namespace quenzo
