#pragma once

#include "engine/input/input.h"
#include "engine/ui/controls/ui_input.h"

namespace quenzo {

// The text field of the game's text-entry boxes. Over the toolkit's field it watches the on-screen keyboard: it tells
// when the text is submitted or cancelled and when the keyboard shows and hides, knows the keyboard's height so that a
// screen can lift its content above it, ends the edit in one way, and lives through rotations and pauses. Submitting
// runs the field's own `onSubmit` list; here Enter does it.
class TouchTextInput : public UIInput {
 public:
  static void Describe(Schema<TouchTextInput>& schema);

  // Closes the keyboard, puts the default text back when the field is empty, and lets go of the selection.
  void EndEditing();
  // The keyboard's height on the screen at the last look, which is taken every 0.3 s while it is up.
  float get_KeyboardHeight() const { return keyboardHeight; }
  void RefreshKeyboardHeight();
  void Close();

  EventDelegateList onCancel;
  EventDelegateList onKeyboardShown;
  EventDelegateList onKeyboardHidden;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnSelect(bool selected) override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnOrientationChanged(DeviceOrientation);
  Routine ReselectAfterRotation();
  void WatchKeyboard();
  void HideKeyboard();

  float keyboardPollTimer = 0.3f;  // Seconds to the next look at the keyboard's height.
  float keyboardHeight = 0;
  bool keyboardVisible = false;
  bool reselectAfterPause = false;
};

}  // namespace quenzo
