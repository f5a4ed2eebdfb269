#include "game/menus/widgets/text/touch_text_input.h"

#include "engine/ui/ui_label.h"
#include "game/core/platform/orientation_watcher.h"

namespace quenzo {
namespace {

constexpr float kPollSeconds = 0.3f;
constexpr float kReselectSeconds = 0.3f;
// Below this many pixels the keyboard counts as hidden.
constexpr float kShownHeight = 1;

}  // namespace

QUENZO_REGISTER(TouchTextInput);

void TouchTextInput::Describe(Schema<TouchTextInput>& schema) {
  schema.Extends<UIInput>()
      .Field("onCancel", &TouchTextInput::onCancel)
      .Field("onKeyboardShown", &TouchTextInput::onKeyboardShown)
      .Field("onKeyboardHidden", &TouchTextInput::onKeyboardHidden)
      .Method("EndEditing", &TouchTextInput::EndEditing)
      .Method("Close", &TouchTextInput::Close);
}

void TouchTextInput::OnEnable() {
  OrientationWatcher::OrientationChanged.Add(this, &TouchTextInput::OnOrientationChanged);
}

void TouchTextInput::OnDisable() {
  OrientationWatcher::OrientationChanged.RemoveAll(this);
  OnDeselectEvent();
  EndEditing();
  UIInput::OnDisable();
}

// With the input hidden behind the keyboard's own box, a tap elsewhere leaves the edit open.
void TouchTextInput::OnSelect(bool selected) {
  if (selected) {
    OnSelectEvent();
  } else if (!hideInput) {
    OnDeselectEvent();
  }
}

void TouchTextInput::EndEditing() {
  Init();
  if (keyboard) {
    keyboard->set_active(false);
    keyboard.reset();
  }
  if (label) {
    // UpdateLabel below shows the default text in its colour when the value is empty.
    label->set_text(value().empty() ? defaultText() : value());
  }
  if (isSelected()) set_isSelected(false);
  selection = nullptr;
  UpdateLabel();
}

void TouchTextInput::RefreshKeyboardHeight() {
  keyboardHeight = TouchScreenKeyboard::visible() ? TouchScreenKeyboard::area().height : 0;
}

void TouchTextInput::Close() {
  OnDeselectEvent();
  EndEditing();
}

void TouchTextInput::Update() {
  WatchKeyboard();
  UIInput::Update();
}

void TouchTextInput::WatchKeyboard() {
  if (!keyboard) {
    if (keyboardVisible) {
      RefreshKeyboardHeight();
      HideKeyboard();
    }
    return;
  }
  // An edit that Enter or Escape ended is the field's own to close, in its update, which follows and runs a submit:
  // the keyboard it put away is gone from the screen, but it was not hidden under the edit. Its height, looked at in
  // that frame, would end the edit first and lose the submit.
  if (keyboard->done()) {
    if (keyboard->wasCanceled()) onCancel.Execute();
    return;
  }
  keyboardPollTimer -= Time::deltaTime();
  if (keyboardPollTimer < 0) {
    keyboardPollTimer = kPollSeconds;
    RefreshKeyboardHeight();
  }
  if (!keyboardVisible) {
    if (!keyboard || !keyboard->active() || keyboardHeight <= kShownHeight) return;
    onKeyboardShown.Execute();
    keyboardVisible = true;
  }
  if (keyboardHeight < kShownHeight) HideKeyboard();
}

void TouchTextInput::HideKeyboard() {
  keyboardVisible = false;
  onKeyboardHidden.Execute();
  EndEditing();
}

void TouchTextInput::OnOrientationChanged(DeviceOrientation) {
  if (isSelected()) StartCoroutine(&TouchTextInput::ReselectAfterRotation);
}

Routine TouchTextInput::ReselectAfterRotation() {
  EndEditing();
  co_await WaitForSecondsRealtime(kReselectSeconds);
  set_isSelected(true);
}

void TouchTextInput::OnApplicationPause(bool paused) {
  if (paused) {
    reselectAfterPause = isSelected();
    if (isSelected()) set_isSelected(false);
    return;
  }
  if (reselectAfterPause) set_isSelected(true);
  reselectAfterPause = false;
}

}  // namespace quenzo
