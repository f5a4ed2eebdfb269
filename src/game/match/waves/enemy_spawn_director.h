#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Drops weapons in the zones of an offline map.
class EnemySpawnDirector : public MonoBehaviour {
 public:
  void StartSpawnLoop();
};

}  // namespace quenzo
