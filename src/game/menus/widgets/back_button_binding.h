#pragma once

#include "engine/scene/bound_call.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

// While its object is enabled, the back key does what its on-screen button does.
class BackButtonBinding : public ScriptBehaviour {
 public:
  static void Describe(Schema<BackButtonBinding>& schema);

 private:
  void OnEnable() override;
  void OnDisable() override { backHandle.Dispose(); }

  BoundCall onBack;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
