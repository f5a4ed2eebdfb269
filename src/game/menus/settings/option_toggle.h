#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UIToggle;

// An on/off option: a toggle among its children whose changes it passes on, or else a pair of buttons of which only the
// one that switches to the other state is enabled.
class OptionToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<OptionToggle>& schema);

  // The new value, after a change.
  Event<Ref<OptionToggle>, bool> ValueChanged;

  bool get_Value();
  void SetValue(bool on);
  Ref<UIToggle> get_AttachedToggle();
  void TurnOn() { SetValue(true); }
  void TurnOff() { SetValue(false); }

 private:
  void Start() override;
  void OnAttachedToggleChanged();

  Ref<UIButton> turnOffButton;
  Ref<UIButton> turnOnButton;
  Ref<UIToggle> attachedToggle;
  bool value = false;
};

}  // namespace quenzo
