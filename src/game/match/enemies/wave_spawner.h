#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Sends the enemies of the offline modes.
class WaveSpawner : public MonoBehaviour {
 public:
  void StartSpawning();
  static int GetCampaignLevelGoal();
  static inline Ref<WaveSpawner> Instance;
  static inline Event<> LevelCompleted;
  int waveIndex = 0;
  void OnEnemyKilled(int kills);
  int GetProtectedCounter() const;  // The kills so far.
};

}  // namespace quenzo
