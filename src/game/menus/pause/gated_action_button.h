#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The HUD's pause button. The local player listens while the match runs unpaused.
class GatedActionButton : public ScriptBehaviour {
 public:
  static inline Event<> Pressed;
  // Whether a press is to be ignored now.
  static bool IsBlocked();

 private:
  void OnClick() override;
};

}  // namespace quenzo
