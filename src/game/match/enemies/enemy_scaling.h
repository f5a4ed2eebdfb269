#pragma once

namespace quenzo {

// The level of the enemies' strength, which raises their pace as a run goes on.
struct EnemyScaling {
  static int get_EnemyScalingLevel() { return enemyScalingLevel; }
  static void set_EnemyScalingLevel(int value) { enemyScalingLevel = value; }
  static void ResetEnemyScaling() { enemyScalingLevel = 0; }

 private:
  static inline int enemyScalingLevel = 0;
};

}  // namespace quenzo
