#pragma once

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;

// A participant's way into play, beside his MatchNetworkPlayer: waiting at the table, the body spawned at a spawn point
// of his side or at a starting place of the map, the overview while he has no body, and his body taken away again.
class ParticipantSpawning : public ScriptBehaviour {
 public:
  static void Describe(Schema<ParticipantSpawning>& schema);

  // What the table's play buttons do. The team is 0 in a mode without sides.
  void ResetForNewMatch(int newTeam);
  void StartSpawn();
  void RemoveOwnAvatar();
  void SetWaiting(bool value);
  void SetMatchOver(bool value);
  // The camera that overlooks the map, while he has no view of his own; found as the local participant starts.
  void FindOverview();
  void ShowOverview(bool shown);

 private:
  Routine SpawnRoutine();
  void PrepareToSpawn();
  void SpawnBody();
  Ref<GameObject> ChooseSpawnPoint();
  Ref<GameObject> TakeStartingPlace();
  void SpawnSceneObject(Vector3 position, Quaternion rotation);
  void StartRating() const;

  Ref<MatchNetworkPlayer> participant;
  bool spawnInProgress = false;
  bool matchCountedForFunnel = false;
  Ref<GameObject> overviewCamera;
};

}  // namespace quenzo
