#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shrinks its object a little on screens wider than 3:2.
class WideScreenScale : public ScriptBehaviour {
 private:
  void Start() override;
};

}  // namespace quenzo
