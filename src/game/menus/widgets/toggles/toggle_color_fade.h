#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButtonColor;
class UIToggle;
class UIWidget;

// Cross-fades two widgets after a toolkit toggle: the on widget shows while it is on, the off widget while it is off.
// While the button is held down the tint is the button's to show.
class ToggleColorFade : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToggleColorFade>& schema);

 private:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void OnDisable() override { Reset(); }
  void Refresh();
  void Reset();

  Ref<UIToggle> toggle;
  Ref<UIButtonColor> button;
  Ref<UIWidget> onWidget;
  Ref<UIWidget> offWidget;
};

}  // namespace quenzo
