#pragma once

#include "engine/scene/mono_behaviour.h"

namespace quenzo {

// The results screen of a campaign level or an arena run.
class ScreenController : public MonoBehaviour {
 public:
  static void SetInputBehaviourEnabled(bool enabled);
  static bool IsBusy();
};

}  // namespace quenzo
