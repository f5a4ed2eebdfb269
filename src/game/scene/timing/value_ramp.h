#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// An offset that rises to `amount` and falls back, taking `duration` each way.
class ValueRamp {
 public:
  // For its owner to start.
  Routine Cycle();
  float get_Offset() const { return offset; }

  float duration = 0;
  float amount = 0;

 private:
  Routine Ramp(float from, float to);

  float offset = 0;
};

}  // namespace quenzo
