#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The screen that ends an offline run.
class ScreenController : public MonoBehaviour {
 public:
  static void SetStaticState(int state);
  static void SetInputBehaviourEnabled(bool enabled);
  static bool IsBusy();
};

}  // namespace quenzo
