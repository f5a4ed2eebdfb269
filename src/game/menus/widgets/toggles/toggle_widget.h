#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;

// What a toggle widget tells its listeners: its new state.
struct ToggleChangedArgs {
  bool Value = false;
};

// What a radio group tells its listeners: the index chosen.
class IndexChangedArgs {
 public:
  int get_Index() const { return index; }
  void set_Index(int value) { index = value; }

 private:
  int index = 0;
};

// The menus' on/off switch: an on look and an off look, each a button, of which exactly one shows. A tap on the shown
// look flips the state and tells the listeners.
class ToggleWidget : public ScriptBehaviour {
 public:
  static void Describe(Schema<ToggleWidget>& schema);

  bool get_IsOn() const { return isOn; }
  // Shows and stores the state, and tells no one.
  void SetValue(bool on);
  // Only the looks change.
  void ShowState(bool on);
  // As if the player had tapped: stores the state and tells the listeners, even when it did not change.
  void SetValueAndNotify(bool on);

  Event<Ref<ToggleWidget>, ToggleChangedArgs> Changed;

 private:
  void Awake() override;
  void OnOnVisualClicked() { SetValueAndNotify(false); }
  void OnOffVisualClicked() { SetValueAndNotify(true); }
  // The on look is shown afresh, without the pressed tint that the tap left on it.
  void RefreshOnVisual(bool hidden);

  Ref<ButtonHandler> offVisual;
  Ref<ButtonHandler> onVisual;
  bool refreshOnVisual = true;
  bool isOn = false;
};

}  // namespace quenzo
