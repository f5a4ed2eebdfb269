// A text field. While it is the selected object it holds the keyboard and shows a caret, and a band over the text
// while all of it is selected; Enter submits.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"
#include "engine/ui/controls/touch_screen_keyboard.h"
#include "engine/ui/ui_theme.h"

namespace quenzo {

class UILabel;
class UITexture;

QUENZO_ENUM(UIInputType, Standard, Password);
QUENZO_ENUM(UIInputValidation, None, Integer, Float, Alphanumeric, Username);

class UIInput : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIInput>& schema);

  // The field whose submit or change list is running, and the field being edited.
  static inline Ref<UIInput> current;
  static inline Ref<UIInput> selection;

  const std::string& value() const { return text; }
  // Validated and cut to `characterLimit`. A real change runs the change list.
  void set_value(std::string_view value);
  // Shown while the field is empty and not being edited; at first the label's text.
  std::string defaultText();
  void set_defaultText(std::string value);

  bool isSelected() const { return selection == this; }
  void set_isSelected(bool selected);
  void RemoveFocus() { set_isSelected(false); }
  void Submit();
  void UpdateLabel();

  EventDelegateList onSubmit;
  EventDelegateList onChange;
  // When the field takes the keyboard, and when it lets go of it.
  EventDelegateList onSelect;
  EventDelegateList onDeselect;
  // Answers the character to add to the text so far, or 0 to refuse it. It replaces `validation`.
  std::function<char32_t(std::u32string_view text, char32_t added)> onValidate;

  // Unset, it is the first label on or under this object. Its own colour is that of the default text.
  Ref<UILabel> label;
  // Of typed text and of the caret.
  ThemeColor activeTextColor;
  UIInputType inputType = UIInputType::Standard;
  UIInputValidation validation = UIInputValidation::None;
  TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
  int characterLimit = 0;  // 0: none.
  bool multiline = false;
  // The keyboard shows no text box of its own. Subclasses keep such a field's edit open when the selection leaves.
  bool hideInput = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect(bool selected) override;
  void OnPress(bool isDown) override;

  // Finds the label and notes its text and colour; only the first call does anything.
  void Init();
  // Begin and end the edit.
  void OnSelectEvent();
  void OnDeselectEvent();

  // Shared by all fields: one is edited at a time.
  static inline std::shared_ptr<TouchScreenKeyboard> keyboard;
  Color defaultColor = Color::white;

 private:
  std::string Validate(std::string_view candidate) const;
  void TakeKeyboardText();
  std::u32string ShownCharacters() const;
  std::u32string VisiblePart(const std::u32string& characters, size_t caretIndex);
  void PlaceCaret(int index);
  void HighlightAll(int shownLength);

  std::string text;
  std::string placeholder;
  std::string placeholderTerm;
  bool initialised = false;
  Ref<UITexture> caret;
  Ref<UITexture> highlight;
  size_t firstVisible = 0;  // The character at the left edge, when the text is longer than the field.
  float caretMovedAt = 0;
};

}  // namespace quenzo
