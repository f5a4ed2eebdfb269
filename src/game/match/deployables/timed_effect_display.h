#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shows a status, such as flames, on a creature or an object.
class TimedEffectDisplay : public MonoBehaviour {
 public:
  void StartEffect(int kind, float duration);
};

}  // namespace quenzo
