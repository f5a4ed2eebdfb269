#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class WaveSpawner;

// Drops weapon pickups in the zones of the arena, one every interval, chosen by weight among the kinds that the waves
// have unlocked, and keeps at most a few of them lying about. It sits beside the wave spawner.
class EnemySpawnDirector : public ScriptBehaviour {
 public:
  static constexpr float kArenaInterval = 15;
  static constexpr int kArenaMostDrops = 3;
  static constexpr int kMostDrops = 5;

  static void Describe(Schema<EnemySpawnDirector>& schema);

  // The first index whose running sum of weights passes the draw, or 0 when none does.
  static int IndexForDraw(const std::vector<int>& weights, float draw);
  // A draw by weight among the indexes that `accepts` takes, each asked once; none when it takes none.
  static std::optional<int> ChooseIndex(const std::vector<int>& weights, const std::function<bool(int)>& accepts);

  void StartSpawnLoop();
  float TotalWeight() const;

  float maxSpawnDelay = 15;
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
