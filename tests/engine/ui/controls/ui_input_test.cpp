/*
 * Drives text fields through simulated keys, the clipboard and the frame loop, and checks their
 * selection events, pasting and copying. Keys are fed as presses and releases, and a frame is
 * stepped between them so that the field meets each change in turn. The order of feeding and
 * stepping is therefore part of each test.
 */
#include "engine/ui/controls/ui_input.h"

#include "engine/device/clipboard.h"
#include "engine/input/input_feed.h"
#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

using UIInputTest = BareScreen;

TEST_F(UIInputTest, TakingAndLeavingTheKeyboardAreAnnouncedOnceEach) {
  const Ref<GameObject> first = Box(root, {-100, 0}, 200, 40);
  const Ref<GameObject> second = Box(root, {100, 0}, 200, 40);
  const Ref<UIInput> a = first->AddComponent<UIInput>();
  const Ref<UIInput> b = second->AddComponent<UIInput>();
  FrameLoop::Step();
  std::vector<std::string> events;
  a->onSelect.Add(EventDelegate(a, [&] { events.push_back("a selected"); }));
  a->onDeselect.Add(EventDelegate(a, [&] { events.push_back("a deselected"); }));
  b->onSelect.Add(EventDelegate(b, [&] { events.push_back("b selected"); }));
  a->set_isSelected(true);
  // Selecting a field that is already selected must add no second event.
  a->set_isSelected(true);
  // Selecting b takes the selection from a, and a's loss is announced before b's gain.
  b->set_isSelected(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a selected", "a deselected", "b selected"}));
}

// The field takes pasted text as it takes typed text: validated and within its length.
TEST_F(UIInputTest, PastedTextIsValidatedAndKeptWithinTheLimit) {
  struct Case {
    std::string value;
    int caret;
    UIInputValidation validation;
    // Zero sets no limit: the first case takes all eight characters.
    int limit;
    std::string pasted;
    std::string expected;
  };
  // In the second case "ab" leaves room for three of a limit of 5, so "cde" goes in and "fgh" is
  // dropped. Validation works by character too: "Ann 42!" loses its space and mark and is lowered,
  // and "-12a3" loses only the letter.
  const Case cases[] = {
      {"", 0, UIInputValidation::None, 0, "Player 7", "Player 7"},
      {"ab", 2, UIInputValidation::None, 5, "cdefgh", "abcde"},
      // Into the middle of a field that it would overflow, nothing goes, as with a typed character.
      {"abcd", 2, UIInputValidation::None, 5, "xy", "abcd"},
      {"", 0, UIInputValidation::Username, 0, "Ann 42!", "ann42"},
      {"", 0, UIInputValidation::Integer, 0, "-12a3", "-123"},
  };
  const Ref<UIInput> field = Box(root, {0, 0}, 300, 40)->AddComponent<UIInput>();
  FrameLoop::Step();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.pasted);
    field->validation = test.validation;
    field->characterLimit = test.limit;
    field->set_value(test.value);
    field->set_isSelected(true);
    FrameLoop::Step();
    // Home brings the caret to 0 wherever selecting left it, so the presses below are counted from
    // there.
    InputFeed::KeyDown(KeyCode::Home);
    FrameLoop::Step();
    InputFeed::KeyUp(KeyCode::Home);
    for (int i = 0; i < test.caret; ++i) {
      InputFeed::KeyDown(KeyCode::RightArrow);
      FrameLoop::Step();
      InputFeed::KeyUp(KeyCode::RightArrow);
      FrameLoop::Step();
    }
    Clipboard::set_text(test.pasted);
    // Control is already held for a frame when V arrives.
    InputFeed::KeyDown(KeyCode::LeftControl);
    FrameLoop::Step();
    InputFeed::KeyDown(KeyCode::V);
    FrameLoop::Step();
    InputFeed::KeyUp(KeyCode::V);
    InputFeed::KeyUp(KeyCode::LeftControl);
    FrameLoop::Step();
    EXPECT_EQ(field->value(), test.expected);
    field->set_isSelected(false);
    FrameLoop::Step();
  }
}

TEST_F(UIInputTest, APasswordFieldIsNotCopied) {
  const Ref<UIInput> field = Box(root, {0, 0}, 300, 40)->AddComponent<UIInput>();
  field->inputType = UIInputType::Password;
  field->set_value("secret");
  FrameLoop::Step();
  field->set_isSelected(true);
  // A marker text, so that a copy of any kind would show as a change.
  Clipboard::set_text("before");
  InputFeed::KeyDown(KeyCode::LeftControl);
  FrameLoop::Step();
  InputFeed::KeyDown(KeyCode::C);
  FrameLoop::Step();
  EXPECT_EQ(Clipboard::text(), "before");
}

}  // namespace
}  // namespace quenzo
