#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button that opens the score table, which only networked matches have. The local player listens while the match
// runs.
class MultiplayerActionButton : public ScriptBehaviour {
 public:
  static inline Event<> Pressed;

 private:
  void Start() override;
  void OnClick() override;
};

}  // namespace quenzo
