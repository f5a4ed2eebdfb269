#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Entry points for the buttons of debug tools.
class DebugActions : public ScriptBehaviour {
 public:
  static void Describe(Schema<DebugActions>& schema);

  void QuitGame();
  // What `Storage` has cached stays until the game ends.
  void WipeAllData();
};

}  // namespace quenzo
