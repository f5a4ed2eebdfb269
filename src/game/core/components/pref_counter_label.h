#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shows the last arena score in the label of its object.
class PrefCounterLabel : public ScriptBehaviour {
 private:
  void Start() override;
};

}  // namespace quenzo
