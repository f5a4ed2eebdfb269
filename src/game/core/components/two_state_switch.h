#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

// A window that shows one of two pages, and closes on the back key.
class TwoStateSwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<TwoStateSwitch>& schema);

  void Show(bool useSecond);
  void Hide() { gameObject()->SetActive(false); }

 private:
  void OnEnable() override;
  void OnDisable() override { handle.Dispose(); }

  Ref<GameObject> first;
  Ref<GameObject> second;
  BackButtonHandle handle;
};

}  // namespace quenzo
