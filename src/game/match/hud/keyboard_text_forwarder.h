#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class TouchScreenKeyboard;
class UILabel;

// Opens the on-screen keyboard and keeps a clean copy of what is typed: without NUL characters, and no longer than
// `maxLength`. Each change is told to the object's own components by the message `kChangedMessage`, with this
// component as its argument. On done the text is added on top of a log label that spans the screen's width at its
// top-left corner.
class KeyboardTextForwarder : public ScriptBehaviour {
 public:
  static constexpr char kChangedMessage[] = "OnKeyboardTextChanged";

  static void Describe(Schema<KeyboardTextForwarder>& schema);

  void OpenKeyboard();
  const std::string& get_Buffer() const { return buffer; }

  bool keepOpen = true;  // The keyboard stays open after done.
  int maxLength = 20;    // 0 or less: no limit.

 private:
  void Start() override;
  void Update() override;
  void Finish();

  std::shared_ptr<TouchScreenKeyboard> keyboard;
  Ref<GameObject> labelObject;
  Ref<UILabel> label;
  std::string buffer;
};

// The action of a button beside the forwarder: whether the keyboard stays open after done.
class KeepOpenToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<KeepOpenToggle>& schema);

  void Toggle();

 private:
  Ref<KeyboardTextForwarder> forwarder;
};

}  // namespace quenzo
