/*
 * Feeds key presses, typed text and clipboard contents to an open on-screen keyboard and checks
 * the text, caret and selection that result. Input is queued first and takes effect when the frame
 * loop steps, so the order of feeding and stepping is part of what each test says. Tables of cases
 * cover editing at the caret and replacing a selected text; the other tests cover copying, the
 * edit callback and keys released within a single frame.
 */
#include "engine/ui/controls/touch_screen_keyboard.h"

#include <gtest/gtest.h>

#include "engine/device/clipboard.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// Holds `held` for a frame, then presses `key` (typing `typed` with it, as the desktop does) and lets go of all.
void Chord(std::initializer_list<KeyCode> held, KeyCode key, std::string typed = "") {
  for (const KeyCode down : held)
    InputFeed::KeyDown(down);
  // Gives the held keys a frame of their own, so they are already down when the key arrives.
  FrameLoop::Step();
  InputFeed::KeyDown(key);
  // Goes into the same frame as the key press, which lets a shortcut be told from plain typing.
  if (!typed.empty()) InputFeed::Type(std::move(typed));
  FrameLoop::Step();
  InputFeed::KeyUp(key);
  for (const KeyCode down : held)
    InputFeed::KeyUp(down);
  // Lets the releases be seen, so the next chord starts with none of these keys held.
  FrameLoop::Step();
}

struct EditCase {
  std::string name;
  std::string text;
  int caret;
  std::string clipboard;
  // Refers to an array that lives as long as the table the row is written in; a copy of a row must
  // not outlive that table.
  std::initializer_list<KeyCode> held;
  KeyCode key;
  std::string typed;
  std::string expected;
  // Counted in characters, not bytes: the two Cyrillic letters pasted below take four bytes in
  // UTF-8 and leave the caret at 2.
  int expectedCaret;
  TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
  bool multiline = false;
};

TEST(TouchScreenKeyboard, TheDesktopsEditingKeysPasteAndDeleteAtTheCaretAndTypeNoLetter) {
  using enum KeyCode;
  using enum TouchScreenKeyboardType;
  // Each row gives the text, caret and clipboard before the chord, then the chord, then the text
  // and caret after it. Pasting "cd" into "abef" at 2 gives "abcdef" with the caret at 2 + 2 = 4.
  // Ctrl+Backspace at the end of "find the   " takes the three spaces and the word together,
  // leaving "find " and the caret at 5.
  const EditCase cases[] = {
      {"Ctrl+V pastes at the caret", "abef", 2, "cd", {LeftControl}, V, "", "abcdef", 4},
      {"right Ctrl works too", "", 0, "xy", {RightControl}, V, "", "xy", 2},
      {"Shift+Insert pastes", "ab", 0, "xyz", {LeftShift}, Insert, "", "xyzab", 3},
      {"pasting an empty clipboard changes nothing", "ab", 1, "", {LeftControl}, V, "", "ab", 1},
      // A one-line field takes the inner line breaks as spaces and drops the outer ones.
      {"one line", "", 0, "\none\r\ntwo\rthree\n", {LeftControl}, V, "", "one two three", 13},
      {"multiline", "", 0, "one\r\ntwo\rthree", {LeftControl}, V, "", "one\ntwo\nthree", 13, {}, true},
      {"tabs become spaces, controls go", "", 0, "a\tb\001c\177", {LeftControl}, V, "", "a bc", 4},
      {"a number pad keeps the digits", "0", 1, "12-34 5a\n", {LeftControl}, V, "", "012345", 6, NumberPad},
      {"letters other than Latin ones paste whole", "", 0, "Ёж", {LeftControl}, V, "", "Ёж", 2},
      {"Ctrl+Backspace deletes the last word", "find the player", 15, "", {LeftControl}, Backspace, "", "find the ", 9},
      {"and the spaces before it", "find the   ", 11, "", {LeftControl}, Backspace, "", "find ", 5},
      {"a word before the caret in the middle", "one two three", 7, "", {LeftControl}, Backspace, "", "one  three", 4},
      {"punctuation is a word of its own", "abc-123", 7, "", {LeftControl}, Backspace, "", "abc-", 4},
      {"a run of punctuation goes together", "wait...", 7, "", {LeftControl}, Backspace, "", "wait", 4},
      {"at the start there is nothing to delete", "abc", 0, "", {LeftControl}, Backspace, "", "abc", 0},
      {"Backspace alone deletes one character", "abc", 3, "", {}, Backspace, "", "ab", 2},
      {"Ctrl+A types no letter", "abc", 3, "", {LeftControl}, A, "a", "abc", 3},
      {"Ctrl+V pastes but types no letter", "", 0, "id", {LeftControl}, V, "v", "id", 2},
      {"AltGr, reported as Ctrl and Alt, still types", "a", 1, "", {LeftControl, RightAlt}, Q, "@", "a@", 2},
      {"Shift still types", "a", 1, "", {LeftShift}, B, "B", "aB", 2},
  };
  for (const EditCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Set anew for each row, so no row sees what an earlier one left, and compared again at the
    // end.
    Clipboard::set_text(test.clipboard);
    const auto keyboard = TouchScreenKeyboard::Open(test.text, test.type, test.multiline);
    keyboard->set_caret(test.caret);
    FrameLoop::Step();
    Chord(test.held, test.key, test.typed);
    EXPECT_EQ(keyboard->text(), test.expected);
    EXPECT_EQ(keyboard->caret(), test.expectedCaret);
    EXPECT_FALSE(keyboard->done()) << "a line break in pasted text ended the edit";
    EXPECT_EQ(Clipboard::text(), test.clipboard) << "an edit changed the clipboard";
  }
}

TEST(TouchScreenKeyboard, CtrlCCopiesTheWholeTextWhereverTheCaretIsButNotAMaskedOne) {
  const auto keyboard = TouchScreenKeyboard::Open("player 42");
  keyboard->set_caret(3);
  bool edited = false;
  // Also called when only the selection changes, as the check after Ctrl+A shows while the text
  // stays the same.
  keyboard->onEdited = [&] { edited = true; };
  FrameLoop::Step();
  Clipboard::set_text("before");
  Chord({KeyCode::LeftControl}, KeyCode::A, "a");
  EXPECT_EQ(Clipboard::text(), "before") << "Ctrl+A alone copied";
  EXPECT_TRUE(edited) << "the owner did not hear of the selection, which it draws";
  Chord({KeyCode::RightControl}, KeyCode::C, "c");
  EXPECT_EQ(Clipboard::text(), "player 42");
  EXPECT_EQ(keyboard->text(), "player 42");
  EXPECT_TRUE(keyboard->allSelected()) << "copying let go of the selection";

  keyboard->secure = true;
  // Puts a known text back, so a copy of the masked text would show.
  Clipboard::set_text("before");
  Chord({KeyCode::LeftControl}, KeyCode::C);
  EXPECT_EQ(Clipboard::text(), "before");

  // Only the keyboard being edited answers.
  keyboard->secure = false;
  // The mask is off again, so being inactive is the one thing left that can stop the copy.
  keyboard->set_active(false);
  Chord({KeyCode::LeftControl}, KeyCode::C);
  EXPECT_EQ(Clipboard::text(), "before");
}

// After Ctrl+A the next edit replaces the whole text: typing, a paste, Backspace or Delete. A key that moves the caret
// lets go of the selection, and then edits as ever.
TEST(TouchScreenKeyboard, WhatIsTypedAfterCtrlAReplacesTheWholeText) {
  using enum KeyCode;
  struct SelectedCase {
    std::string name;
    std::initializer_list<KeyCode> held;
    KeyCode key;
    std::string typed;
    std::string expected;
    int expectedCaret;
  };
  // The caret stands at 3 before Ctrl+A, which tells these results from ordinary editing: Left
  // goes to 0 and not 2, Right to 9 and not 4, and Backspace empties the text where it would
  // otherwise take one letter.
  const SelectedCase cases[] = {
      {"a letter replaces it", {}, Z, "Z", "Z", 1},
      {"Shift types a capital over it", {LeftShift}, Q, "Q", "Q", 1},
      {"a paste replaces it", {LeftControl}, V, "", "pasted", 6},
      {"Backspace clears it", {}, Backspace, "", "", 0},
      {"Ctrl+Backspace clears it", {LeftControl}, Backspace, "", "", 0},
      {"Delete clears it", {}, Delete, "", "", 0},
      {"Left goes to its start", {}, LeftArrow, "", "player 42", 0},
      {"Right goes to its end", {}, RightArrow, "", "player 42", 9},
      {"Home goes to the start", {}, Home, "", "player 42", 0},
  };
  for (const SelectedCase& test : cases) {
    SCOPED_TRACE(test.name);
    Clipboard::set_text("pasted");
    const auto keyboard = TouchScreenKeyboard::Open("player 42");
    keyboard->set_caret(3);
    FrameLoop::Step();
    Chord({LeftControl}, A, "a");
    // Stops the whole test, later rows included, since without a selection the results below would
    // mean nothing.
    ASSERT_TRUE(keyboard->allSelected());
    EXPECT_EQ(keyboard->text(), "player 42");
    Chord(test.held, test.key, test.typed);
    EXPECT_EQ(keyboard->text(), test.expected);
    EXPECT_EQ(keyboard->caret(), test.expectedCaret);
    EXPECT_FALSE(keyboard->allSelected());
    // Once let go of, the next letter goes in at the caret.
    Chord({}, X, "x");
    // Splits the expected text at the caret and puts the letter between: after Right, "player 42"
    // with the caret at 9 becomes "player 42x". A selection still in force would leave just "x".
    // The caret serves as a byte index here because these texts are plain ASCII.
    EXPECT_EQ(keyboard->text(), test.expected.substr(0, test.expectedCaret) + "x" +
                                    test.expected.substr(static_cast<size_t>(test.expectedCaret)));
  }

  // An empty text has nothing to select; placing the caret, as a tap in the field does, lets go of a selection.
  const auto keyboard = TouchScreenKeyboard::Open("");
  FrameLoop::Step();
  Chord({LeftControl}, A, "a");
  EXPECT_FALSE(keyboard->allSelected());
  keyboard->set_text("abc");
  Chord({LeftControl}, A, "a");
  // Were the selection kept, the letter typed next would replace all of "abc" and leave "x"
  // instead of "axbc".
  keyboard->set_caret(1);
  EXPECT_FALSE(keyboard->allSelected());
  Chord({}, X, "x");
  EXPECT_EQ(keyboard->text(), "axbc");
}

TEST(TouchScreenKeyboard, APasteIsAnEditThatTheOwnerHears) {
  const auto keyboard = TouchScreenKeyboard::Open("");
  int edits = 0;
  keyboard->onEdited = [&] { ++edits; };
  FrameLoop::Step();
  Clipboard::set_text("abc");
  Chord({KeyCode::LeftControl}, KeyCode::V);
  // The chord spans three frames, yet the paste is heard once.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(keyboard->text(), "abc");

  // A quick chord lets go of Ctrl in the frame that sees V go down.
  InputFeed::KeyDown(KeyCode::LeftControl);
  FrameLoop::Step();
  InputFeed::KeyDown(KeyCode::V);
  // Ctrl is already up when the frame runs, but the press of V still counts as a paste and its
  // letter is dropped: "abc" becomes "abcabc", not "abcv".
  InputFeed::KeyUp(KeyCode::LeftControl);
  InputFeed::Type("v");
  FrameLoop::Step();
  EXPECT_EQ(keyboard->text(), "abcabc");
  // V has to come up and a frame has to pass before the next press can count as a new one.
  InputFeed::KeyUp(KeyCode::V);
  FrameLoop::Step();
  // Once Ctrl is up, V types.
  InputFeed::KeyDown(KeyCode::V);
  InputFeed::Type("v");
  FrameLoop::Step();
  EXPECT_EQ(keyboard->text(), "abcabcv");
}

}  // namespace
}  // namespace quenzo
