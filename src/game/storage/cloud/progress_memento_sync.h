#pragma once

#include "engine/base/event.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

// Merges the league counters with their cloud copy.
class ProgressMementoSync : public ScriptBehaviour {
 public:
  static Ref<ProgressMementoSync> get_Host();
  void Sync();
  Event<> Merged;
};

}  // namespace quenzo
