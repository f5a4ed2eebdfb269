#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A computer-controlled enemy.
class Creature : public MonoBehaviour {
 public:
  void AddStatusEffect(int kind, float value, float duration);  // Kind 0 slows it.
};

}  // namespace quenzo
