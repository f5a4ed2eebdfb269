#pragma once

#include <vector>

#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class CapturePoint;
class NetworkView;

// Turns the capture points, which are its children, into the teams' scores, and ends the match when one has enough.
// Every client counts along, and the master corrects the others once a second.
class CaptureScoreController : public ScriptBehaviour, public RoomListener {
 public:
  static void Describe(Schema<CaptureScoreController>& schema);

  static inline Ref<CaptureScoreController> instance;

  void EndByPoints();

  float team1Points = 0;
  float team2Points = 0;
  float pointRate = 0;  // A second, for each point held: a rule of play for the match's length.
  bool matchEnded = false;

 private:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPlayerJoined(NetworkPlayer player) override;

  void PlacePoints();
  void EarnPoints();
  static void ShowWaitingForTeams(bool waiting);
  void Broadcast();
  void ReceivePoints(float team1, float team2);
  void ReceiveState(int playerId, float team1, float team2);
  bool HasWinner() const;

  Ref<NetworkView> networkView;
  Ref<GameObject> pointPrefab;  // Placed at each of the map's capture spots.
  std::vector<Ref<CapturePoint>> points;
  float broadcastInterval = 1;
  float broadcastTimer = 0;
  bool stateReceived = false;  // From the master, by a player who came late.
};

}  // namespace quenzo
