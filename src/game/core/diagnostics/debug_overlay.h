#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Marks a developer's build in the top right corner of the screen.
class DebugOverlay : public ScriptBehaviour {
 private:
  void OnGUI() override;
};

}  // namespace quenzo
