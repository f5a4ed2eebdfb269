/*
 * Polls the on-screen keyboard each frame, cleans its text into `buffer` and tells the object's
 * components of it, then handles done or cancel. The text is read before done is looked at, so the
 * finished line holds the last characters typed.
 */
#include "game/match/hud/keyboard_text_forwarder.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/ui/controls/touch_screen_keyboard.h"
#include "engine/ui/ui_label.h"
#include "game/match/screen/screen_layout.h"

namespace quenzo {

QUENZO_REGISTER(KeyboardTextForwarder);
QUENZO_REGISTER(KeepOpenToggle);

void KeyboardTextForwarder::Describe(Schema<KeyboardTextForwarder>& schema) {
  schema.Required("labelObject", &KeyboardTextForwarder::labelObject)
      .Field("keepOpen", &KeyboardTextForwarder::keepOpen)
      .Field("maxLength", &KeyboardTextForwarder::maxLength)
      .Method("OpenKeyboard", &KeyboardTextForwarder::OpenKeyboard);
}

void KeyboardTextForwarder::Start() {
  label = labelObject->GetComponent<UILabel>();
  const Ref<Transform> place = labelObject->transform();
  place->set_position({ScreenLayout::OffsetFromReferenceCentre(0), ScreenLayout::FromTopEdge(0), place->position().z});
  if (label) label->set_width(Screen::width());
  keyboard = TouchScreenKeyboard::Open("");
}

void KeyboardTextForwarder::OpenKeyboard() {
  // After a cancel the buffer still holds the unfinished text, so the keyboard opens with it
  // again.
  keyboard = TouchScreenKeyboard::Open(buffer);
}

void KeyboardTextForwarder::Update() {
  if (!keyboard) return;
  const std::string text = keyboard->text();
  if (text != buffer) {
    buffer = text;
    // NULs go first, so that they use up none of `maxLength`.
    std::erase(buffer, '\0');
    if (maxLength > 0 && std::ssize(buffer) > maxLength) buffer.resize(static_cast<size_t>(maxLength));
    // The keyboard must take the cleaned text back: otherwise it would differ from the buffer at
    // every poll, and the message would go out each frame.
    if (buffer != text) keyboard->set_text(buffer);
    gameObject()->SendMessage(kChangedMessage, Ref<KeyboardTextForwarder>(this));
  }
  keyboard->set_active(true);
  if (keyboard->done() && !keyboard->wasCanceled()) {
    keyboard->set_active(true);
    Finish();
    if (keepOpen) return;
    keyboard->set_active(false);
    keyboard = nullptr;
  } else if (keyboard->wasCanceled()) {
    keyboard->set_active(false);
    keyboard = nullptr;
  }
}

// A line that holds something goes on top of the log.
void KeyboardTextForwarder::Finish() {
  // With `keepOpen`, a done that lasts over several frames adds its line once, as the buffer is
  // empty after the first.
  if (buffer.empty() || !label) return;
  label->set_text(buffer + "\n" + label->text());
  buffer.clear();
  keyboard->set_text("");
}

void KeepOpenToggle::Describe(Schema<KeepOpenToggle>& schema) {
  schema.Required("forwarder", &KeepOpenToggle::forwarder).Method("Toggle", &KeepOpenToggle::Toggle);
}

void KeepOpenToggle::Toggle() {
  // Read only at the next done; a keyboard already open stays as it is.
  forwarder->keepOpen = !forwarder->keepOpen;
}

}  // namespace quenzo
