/*
 * Focus is won by a coroutine that drops the field's selection, waits a frame, then asks UICamera
 * for the field until UIInput::selection names it. The second class raises events from the field's
 * own selection handler.
 */
#include "game/menus/widgets/text/input_field_companions.h"

#include "engine/ui/controls/ui_camera.h"

namespace quenzo {

QUENZO_REGISTER(InputFocusKeeper);
QUENZO_REGISTER(CallbackInput);

void InputFocusKeeper::Describe(Schema<InputFocusKeeper>& schema) {
  schema.Field("onlyOnce", &InputFocusKeeper::onlyOnce);
}

void InputFocusKeeper::Awake() {
  input = GetComponent<UIInput>();
  if (!input) Log::Error("InputFocusKeeper on {} has no text field beside it", name());
}

void InputFocusKeeper::OnEnable() {
  // The flag records that an attempt was begun, not that the focus was won.
  if (onlyOnce && started) return;
  StartCoroutine(&InputFocusKeeper::Focus);
  started = true;
}

// The field is let go first, so that selecting it again really opens it.
Routine InputFocusKeeper::Focus() {
  if (!input) co_return;
  if (UIInput::selection == input) UICamera::set_selectedObject(nullptr);
  co_await NextFrame();
  while (input && UIInput::selection != input) {
    // The wait precedes each request, the first included, and the field may be gone after it.
    co_await WaitForSecondsRealtime(kRetrySeconds);
    if (input) UICamera::set_selectedObject(input->gameObject());
  }
}

void CallbackInput::Describe(Schema<CallbackInput>& schema) {
  schema.Extends<UIInput>();
}

void CallbackInput::OnSelect(bool selected) {
  UIInput::OnSelect(selected);
  if (selected) {
    onSelected.Raise();
  } else {
    onDeselected.Raise();
  }
}

}  // namespace quenzo
