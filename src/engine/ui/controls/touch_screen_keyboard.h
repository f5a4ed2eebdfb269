// A handle on the on-screen keyboard, which edits one text at a time. On this device the real keys stand in for
// it: typing edits the text, Enter is "done" (Shift+Enter breaks a line) and Escape is "cancel". The desktop's
// editing keys work too: Ctrl+V and Shift+Insert paste at the caret, Ctrl+Backspace deletes the word before it,
// Ctrl+A selects the whole text, which what is typed or pasted next replaces and Backspace or Delete clears (an arrow,
// Home or End lets go of it), and Ctrl+C (after Ctrl+A or not: there is no partial selection) copies the whole text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"

namespace quenzo {

QUENZO_ENUM(TouchScreenKeyboardType, Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad,
            NamePhonePad, EmailAddress);

class TouchScreenKeyboard : public std::enable_shared_from_this<TouchScreenKeyboard> {
 public:
  // The keyboard that was open before becomes inactive. Dropping the handle closes the keyboard.
  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, TouchScreenKeyboardType type = {},
                                                   bool multiline = false);
  static bool visible();
  // The part of the screen that the keyboard takes: a sliver while it is visible, for those who watch the height.
  static Rect area();

  std::string text() const;
  // A changed text puts the caret at its end.
  void set_text(std::string_view value);
  // In characters from the start.
  int caret() const { return static_cast<int>(caretIndex); }
  // Placing the caret lets go of a selection.
  void set_caret(int index);
  // The whole text is selected, by Ctrl+A.
  bool allSelected() const { return selectedAll; }

  bool active() const;
  // Activating it again clears `done` and `wasCanceled` from the next frame on.
  void set_active(bool value);
  // True after Enter or Escape, or once another keyboard was opened.
  bool done() const { return finished; }
  bool wasCanceled() const { return canceled; }

  // Called as soon as the player has changed the text or moved the caret.
  std::function<void()> onEdited;
  // A masked text, which Ctrl+C does not copy.
  bool secure = false;

  // Applies this frame's typing to the active keyboard; the frame loop calls it before any Update.
  static void Poll();

 private:
  void MoveCaretByKeys();
  void UseShortcuts();
  void Type(std::string_view typed);
  // Clipboard text as this keyboard would take it if typed: line breaks stay only in a multiline text.
  void Paste(std::string_view pasted);
  void DeleteWordBeforeCaret();
  // Empties the text when it is all selected, as an edit does before it replaces the selection.
  bool ClearSelected();
  void Finish(bool cancel);

  std::u32string characters;
  size_t caretIndex = 0;
  TouchScreenKeyboardType type = {};
  bool multiline = false;
  bool finished = false;
  bool canceled = false;
  bool selectedAll = false;
};

}  // namespace quenzo
