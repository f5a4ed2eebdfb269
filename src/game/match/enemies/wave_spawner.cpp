#include "game/match/enemies/wave_spawner.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int WaveSpawner::GetCampaignLevelGoal() {
  Unbuilt();
  return {};
}

void WaveSpawner::OnEnemyKilled(int) {
  Unbuilt();
}

int WaveSpawner::GetProtectedCounter() const {
  Unbuilt();
  return {};
}

void WaveSpawner::StartSpawning() {
  Unbuilt();
}

}  // namespace quenzo
