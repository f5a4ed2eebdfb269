#pragma once

#include "engine/net/lan/local_network.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class Room;

// The clock of a timed match, on which all its clients agree; it also ends the match when time is up. In a room the end
// time is a property of the room. On the local network the host sends it. All times are seconds.
class NetworkTimeSync : public ScriptBehaviour, public LanListener {
 public:
  static void Describe(Schema<NetworkTimeSync>& schema);

  // Stored in place of a room's end time once its match is over, so that the next player starts a new one.
  static constexpr double kMatchFinished = -9000000;
  static inline Ref<NetworkTimeSync> instance;

  // For a player who is about to spawn: begins a new match unless one is running.
  void StartMatchClock();
  // The length that the room, or the host of a local game, was given.
  static int MatchMinutes();
  // The length of an online match: a co-op match's own, or else what the room was given.
  static int RoomMatchMinutes();
  // While the player is alone in a room of a mode that needs rivals, the match's clock waits for someone to join.
  bool get_IsWaitingForPlayers() const { return waitingForPlayers; }

  double matchEndTime = 0;
  double timeLeft = 0;
  double networkTime = 0;
  bool timeUpHandled = true;

 private:
  enum Stage { kRunning = 0, kLastMinute = 1, kLastTwoMinutes = 2 };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnPlayerConnected(NetworkPlayer player) override;

  void StartRoomClock();
  void StartLocalClock();
  void SetEndTime(double time);
  void SyncTime(double time);
  void SendTime();
  bool ReadRoomClock();
  void HoldWhileAlone(const Ref<Room>& room);
  void HoldLocalClockWhileAlone();
  void AdvanceStage();
  void HandleTimeUp();

  Routine RefreshServerTime();
  Routine RestartQueue();
  void CheckResume();

  Ref<NetworkView> view;
  int stage = kRunning;
  int64_t lastFrameStamp = 0;  // Wall time.
  bool pausedOnIos = false;
  bool queueRestartPending = false;
  bool waitingForPlayers = false;
  double heldTimeLeft = 0;  // What was left as the player was left alone, kept until someone joins.
  double heldRoomEnd = 0;   // The room's end time as the wait last wrote or found it.
  bool endSetByHand = false;
};

}  // namespace quenzo
