#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class WaveSpawner;

// Drops weapon pickups in the zones of the survival arena, one every interval of the rules of play, chosen by weight
// among the kinds that the waves have unlocked, and keeps at most the rules' number of them lying about. It sits beside
// the wave spawner.
class EnemySpawnDirector : public ScriptBehaviour {
 public:
  static void Describe(Schema<EnemySpawnDirector>& schema);

  // The first index whose running sum of weights passes the draw, or 0 when none does.
  static int IndexForDraw(const std::vector<int>& weights, float draw);
  // A draw by weight among the indexes that `accepts` takes, each asked once; none when it takes none.
  static std::optional<int> ChooseIndex(const std::vector<int>& weights, const std::function<bool(int)>& accepts);

  void StartSpawnLoop();
  float TotalWeight() const;
  // Lays one more drop among those lying about; the oldest goes once there are more than the rules of play keep.
  void Keep(Ref<GameObject> drop);

  std::vector<Ref<GameObject>> pickList;
  int lastPickIndex = -1;
  std::vector<Ref<GameObject>> spawnedItems;
  std::vector<Ref<GameObject>> zones;
  Ref<WaveSpawner> waveSpawner;
  std::vector<int> weights;

 private:
  void Awake() override;
  void Start() override;
  Routine SpawnLoop();
  bool MayDrop(int index) const;
  void DropOne();
};

}  // namespace quenzo
