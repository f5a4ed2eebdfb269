#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Told once that its creature has started, for whatever the creature's object wants to begin then.
class CreatureStartNotifier : public ScriptBehaviour {
 public:
  virtual void OnCreatureStarted() {}
};

}  // namespace quenzo
