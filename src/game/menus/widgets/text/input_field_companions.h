#pragma once

#include "engine/base/event.h"
#include "engine/ui/controls/ui_input.h"

namespace quenzo {

// Beside a text field: keeps giving it the focus until the toolkit has really selected it.
class InputFocusKeeper : public ScriptBehaviour {
 public:
  static constexpr float kRetrySeconds = 0.3f;  // Of real time.

  static void Describe(Schema<InputFocusKeeper>& schema);

  bool onlyOnce = false;  // Only the first enabling takes the focus.

 private:
  void Awake() override;
  void OnEnable() override;
  Routine Focus();

  Ref<UIInput> input;
  bool started = false;
};

// A text field that tells when it gains and loses the selection, after its own handling.
class CallbackInput : public UIInput {
 public:
  static void Describe(Schema<CallbackInput>& schema);

  Event<> onSelected;
  Event<> onDeselected;

 protected:
  void OnSelect(bool selected) override;
};

}  // namespace quenzo
