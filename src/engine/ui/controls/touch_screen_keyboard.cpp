#include "engine/ui/controls/touch_screen_keyboard.h"

#include <tuple>

#include "engine/base/utf.h"
#include "engine/device/clipboard.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

constexpr float kSliverHeight = 2;

// After the event camera, whose tap may have opened or closed a keyboard.
constexpr int kAfterEventCamera = 110;
const FrameHook kHook(FramePhase::Input, &TouchScreenKeyboard::Poll, kAfterEventCamera);

std::weak_ptr<TouchScreenKeyboard>& ActiveKeyboard() {
  static std::weak_ptr<TouchScreenKeyboard> keyboard;
  return keyboard;
}

// Down in this frame, or let go in it: a quick chord, or one during a long frame, may press its key and release its
// modifier in the same frame.
bool HeldThisFrame(KeyCode key) {
  return Input::GetKey(key) || Input::GetKeyUp(key);
}

bool ControlHeld() {
  return HeldThisFrame(KeyCode::LeftControl) || HeldThisFrame(KeyCode::RightControl);
}

bool ShiftHeld() {
  return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

// Some desktops report AltGr, which types characters, as Ctrl and Alt together.
bool ShortcutHeld() {
  return ControlHeld() && !Input::GetKey(KeyCode::LeftAlt) && !Input::GetKey(KeyCode::RightAlt);
}

bool IsSpace(char32_t character) {
  return character == U' ' || character == U'\t' || character == U'\n';
}

// Letters, digits and the underscore make words; any other visible character is a word of its own kind.
bool IsWordCharacter(char32_t character) {
  const bool letter = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
  const bool digit = character >= U'0' && character <= U'9';
  return letter || digit || character == U'_' || character >= 0x80;
}

bool IsLineBreak(char32_t character) {
  return character == U'\n' || character == U'\r';
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type,
                                                               bool multiline) {
  auto keyboard = std::make_shared<TouchScreenKeyboard>();
  keyboard->set_text(text);
  keyboard->type = type;
  keyboard->multiline = multiline;
  keyboard->set_active(true);
  return keyboard;
}

bool TouchScreenKeyboard::visible() {
  return !ActiveKeyboard().expired();
}

Rect TouchScreenKeyboard::area() {
  return visible() ? Rect(0, 0, static_cast<float>(Screen::width()), kSliverHeight) : Rect();
}

std::string TouchScreenKeyboard::text() const {
  return Utf::Encode(characters);
}

void TouchScreenKeyboard::set_text(std::string_view value) {
  if (value == text()) return;
  characters = Utf::Decode(value);
  caretIndex = characters.size();
  selectedAll = false;
}

void TouchScreenKeyboard::set_caret(int index) {
  caretIndex = std::clamp(index, 0, static_cast<int>(characters.size()));
  selectedAll = false;
}

bool TouchScreenKeyboard::ClearSelected() {
  if (!selectedAll) return false;
  characters.clear();
  caretIndex = 0;
  selectedAll = false;
  return true;
}

bool TouchScreenKeyboard::active() const {
  return ActiveKeyboard().lock().get() == this;
}

void TouchScreenKeyboard::set_active(bool value) {
  if (value == active()) return;
  if (!value) return ActiveKeyboard().reset();
  if (const auto other = ActiveKeyboard().lock()) other->Finish(true);
  ActiveKeyboard() = weak_from_this();
}

void TouchScreenKeyboard::Finish(bool cancel) {
  finished = true;
  canceled = cancel;
  set_active(false);
}

void TouchScreenKeyboard::Poll() {
  const std::shared_ptr<TouchScreenKeyboard> keyboard = ActiveKeyboard().lock();
  if (!keyboard) return;
  keyboard->finished = false;
  keyboard->canceled = false;

  const auto before = std::tuple(keyboard->characters, keyboard->caretIndex, keyboard->selectedAll);
  keyboard->MoveCaretByKeys();
  keyboard->UseShortcuts();
  keyboard->Type(Input::inputString());
  if (Input::GetKeyDown(KeyCode::Escape)) keyboard->Finish(true);
  // The key that ends an edit must not also go back a screen or open the chat again.
  if (keyboard->finished) Input::ResetInputAxes();
  if (keyboard->onEdited && before != std::tuple(keyboard->characters, keyboard->caretIndex, keyboard->selectedAll))
    keyboard->onEdited();
}

void TouchScreenKeyboard::MoveCaretByKeys() {
  // Out of a selection, Left goes to its start and Right to its end.
  if (Input::GetKeyRepeat(KeyCode::LeftArrow)) set_caret(selectedAll ? 0 : caret() - 1);
  if (Input::GetKeyRepeat(KeyCode::RightArrow)) set_caret(selectedAll ? caret() : caret() + 1);
  if (Input::GetKeyDown(KeyCode::Home)) set_caret(0);
  if (Input::GetKeyDown(KeyCode::End)) set_caret(static_cast<int>(characters.size()));
  if (Input::GetKeyRepeat(KeyCode::Delete) && !ClearSelected()) characters.erase(caretIndex, 1);
}

void TouchScreenKeyboard::UseShortcuts() {
  const bool shortcut = ShortcutHeld();
  if ((shortcut && Input::GetKeyRepeat(KeyCode::V)) ||
      ((HeldThisFrame(KeyCode::LeftShift) || HeldThisFrame(KeyCode::RightShift)) &&
       Input::GetKeyRepeat(KeyCode::Insert))) {
    Paste(Clipboard::text());
  }
  if (shortcut && Input::GetKeyDown(KeyCode::A) && !characters.empty()) {
    caretIndex = characters.size();
    selectedAll = true;
  }
  // The whole text, selected or not, is all that Ctrl+C ever copies.
  if (shortcut && Input::GetKeyDown(KeyCode::C) && !secure) Clipboard::set_text(text());
}

void TouchScreenKeyboard::Type(std::string_view typed) {
  const bool shift = ShiftHeld();
  // The letter of a shortcut is not typed, whether or not the shortcut means anything here.
  const bool shortcut = ShortcutHeld();
  for (const char32_t character : Utf::Decode(typed)) {
    const bool offered = type != TouchScreenKeyboardType::NumberPad || (character >= U'0' && character <= U'9');
    if (character == U'\b') {
      if (ClearSelected()) {
        continue;
      } else if (shortcut) {
        DeleteWordBeforeCaret();
      } else if (caretIndex > 0) {
        characters.erase(--caretIndex, 1);
      }
    } else if (character == U'\n' && !(multiline && shift)) {
      return Finish(false);
    } else if (offered && !shortcut && (character >= U' ' || character == U'\n')) {
      ClearSelected();
      characters.insert(caretIndex++, 1, character);
    }
  }
}

void TouchScreenKeyboard::Paste(std::string_view pasted) {
  std::u32string kept = Utf::Decode(pasted);
  // A copied line often brings its line break along; it is no part of what the player meant to paste.
  while (!kept.empty() && IsLineBreak(kept.back()))
    kept.pop_back();
  while (!kept.empty() && IsLineBreak(kept.front()))
    kept.erase(0, 1);
  std::u32string inserted;
  for (size_t index = 0; index < kept.size(); ++index) {
    char32_t character = kept[index];
    if (character == U'\r') {
      if (index + 1 < kept.size() && kept[index + 1] == U'\n') continue;
      character = U'\n';
    }
    if (character == U'\t') character = U' ';
    if (character == U'\n' && !multiline) character = U' ';
    const bool visible = (character >= U' ' && character != 0x7F) || character == U'\n';
    const bool offered = type != TouchScreenKeyboardType::NumberPad || (character >= U'0' && character <= U'9');
    if (visible && offered) inserted += character;
  }
  if (!inserted.empty()) ClearSelected();
  characters.insert(caretIndex, inserted);
  caretIndex += inserted.size();
}

void TouchScreenKeyboard::DeleteWordBeforeCaret() {
  size_t start = caretIndex;
  while (start > 0 && IsSpace(characters[start - 1]))
    --start;
  if (start > 0) {
    const bool word = IsWordCharacter(characters[start - 1]);
    while (start > 0 && !IsSpace(characters[start - 1]) && IsWordCharacter(characters[start - 1]) == word)
      --start;
  }
  characters.erase(start, caretIndex - start);
  caretIndex = start;
}

}  // namespace quenzo
