#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

// A plain scene that a weak device passes through: the menu is let go of, a step that needs the memory runs on its
// own, and the menu comes back.
class LoaderScene : public ScriptBehaviour {
 public:
  // The step to run once the menu has gone. Taken, and cleared, when the scene starts.
  static inline std::function<void()> pendingCallback;

 private:
  void Start() override;
  Routine RunPendingStep();
};

}  // namespace quenzo
