#pragma once

#include <string>
#include <vector>

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;

// Sends the creatures of a co-op match over its timeline: ever more and ever stronger kinds, from the enemy zones, as
// room objects of the master. When the clock runs out it names the leading player to everyone.
class NetworkedEnemyHost : public ScriptBehaviour {
 public:
  static constexpr char kLeaderWinsKey[] = "coop.leaderWins";
  static constexpr char kGlacierArenaScene[] = "ArenaGlacier";

  static void Describe(Schema<NetworkedEnemyHost>& schema);
  // The prefab band, [from, to), for the share of the timeline passed, in percent.
  static std::pair<int, int> KindBand(float percent, bool specialScene);
  // The length of the timeline, which is the co-op match's.
  static double TimelineSeconds();
  // How many creatures a batch sends on that scene with that many players in the match.
  static int BatchCreatures(const std::string& scene, int players);

  static inline Ref<NetworkedEnemyHost> instance;

  void PickLeadingPlayer();
  void SpawnOne();
  void SpawnSeveral(int count);
  // Players are present, and the host sends creatures.
  bool IsRunning() const { return running; }

  double elapsed = 0;
  float nextSpawnAt = 0;  // The second of the timeline at which the next batch is due.
  std::vector<std::string> prefabPaths;
  std::vector<Ref<GameObject>> zones;
  bool running = false;
  Ref<NetworkView> networkView;
  bool isSpecialScene = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ReceiveLeader(const std::string& name);
  void ReceiveLeaderId(int ownerId);
};

// Sends its object's position to the other players; the receivers keep it.
class EnemyPositionStream : public ScriptBehaviour, public StreamObserver {
 public:
  Vector3 receivedPosition;

 private:
  void Awake() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
};

}  // namespace quenzo
