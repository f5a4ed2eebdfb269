#include "engine/ui/controls/touch_screen_keyboard.h"

#include "engine/base/utf.h"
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
}

void TouchScreenKeyboard::set_caret(int index) {
  caretIndex = std::clamp(index, 0, static_cast<int>(characters.size()));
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

  const auto before = std::pair(keyboard->characters, keyboard->caretIndex);
  keyboard->MoveCaretByKeys();
  keyboard->Type(Input::inputString());
  if (Input::GetKeyDown(KeyCode::Escape)) keyboard->Finish(true);
  // The key that ends an edit must not also go back a screen or open the chat again.
  if (keyboard->finished) Input::ResetInputAxes();
  if (keyboard->onEdited && before != std::pair(keyboard->characters, keyboard->caretIndex)) keyboard->onEdited();
}

void TouchScreenKeyboard::MoveCaretByKeys() {
  if (Input::GetKeyRepeat(KeyCode::LeftArrow)) set_caret(caret() - 1);
  if (Input::GetKeyRepeat(KeyCode::RightArrow)) set_caret(caret() + 1);
  if (Input::GetKeyDown(KeyCode::Home)) caretIndex = 0;
  if (Input::GetKeyDown(KeyCode::End)) caretIndex = characters.size();
  if (Input::GetKeyRepeat(KeyCode::Delete)) characters.erase(caretIndex, 1);
}

void TouchScreenKeyboard::Type(std::string_view typed) {
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  for (const char32_t character : Utf::Decode(typed)) {
    const bool offered = type != TouchScreenKeyboardType::NumberPad || (character >= U'0' && character <= U'9');
    if (character == U'\b') {
      if (caretIndex > 0) characters.erase(--caretIndex, 1);
    } else if (character == U'\n' && !(multiline && shift)) {
      return Finish(false);
    } else if (offered && (character >= U' ' || character == U'\n')) {
      characters.insert(caretIndex++, 1, character);
    }
  }
}

}  // namespace quenzo
