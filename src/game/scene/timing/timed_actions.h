#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

QUENZO_ENUM(TimedActionKind, Activate, Deactivate, Destroy, ReloadScene);

struct TimedAction {
  static void Describe(Schema<TimedAction>& schema);

  Ref<GameObject> target;
  TimedActionKind action = TimedActionKind::Activate;
  float delay = 0;
};

// Carries out each of its entries some time after it starts.
class TimedActions : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedActions>& schema);

 private:
  void Start() override;
  Routine Run(TimedAction entry);

  std::vector<TimedAction> entries;
};

}  // namespace quenzo
