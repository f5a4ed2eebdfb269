#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Makes a copy of a prefab every `period` seconds. In a networked match every device keeps to the room's shared clock,
// so that all make theirs in the same period without a message; a device that joins mid-period makes its first at the
// next turn of the period.
class TimedPrefabSpawner : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedPrefabSpawner>& schema);

  // The number of the period that the shared clock is in.
  static int PeriodIndex(double sharedSeconds, float period);

  float period = 120;  // Seconds.
  Ref<GameObject> prefab;

 private:
  void Start() override;
  Routine SpawnLoop();

  int lastPeriodIndex = 0;
};

}  // namespace quenzo
