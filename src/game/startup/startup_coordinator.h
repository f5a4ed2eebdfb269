#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Sets the frame rate, and remembers in which scene the game began.
class StartupCoordinator : public ScriptBehaviour {
 public:
  // Whether it woke in the developers' launch scene, where menus skip their start-up routines.
  static bool get_IsLaunchScene() { return isLaunchScene; }

  static void ApplyFrameRate();

 private:
  void Awake() override;

  static inline bool isLaunchScene = false;
};

}  // namespace quenzo
