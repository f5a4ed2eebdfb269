#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Labels that show one fixed fact.

// The game's version.
class VersionLabel : public ScriptBehaviour {
 private:
  void Start() override;
};

// The price of healing.
class GlobalNumberLabel : public ScriptBehaviour {
 private:
  void Start() override;
};

}  // namespace quenzo
