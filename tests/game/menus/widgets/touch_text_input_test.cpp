#include "game/menus/widgets/text/touch_text_input.h"

#include <fmt/format.h>

#include "engine/input/input_feed.h"
#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

// A text field as the chat and the name boxes have it, with a count of what it announces.
class TouchTextInputTest : public BareScreen {
 protected:
  TouchTextInputTest() {
    const Ref<GameObject> box = Box(root, {0, 0}, 300, 40);
    const Ref<UILabel> label = Child(box, "Label")->AddComponent<UILabel>();
    label->set_text("Your name");
    input = box->AddComponent<TouchTextInput>();
    FrameLoop::Step();
    const auto count = [this](const char* what) {
      return EventDelegate(input, [this, what] { heard.push_back(what); });
    };
    input->onSubmit.Add(count("submit"));
    input->onCancel.Add(count("cancel"));
    input->onKeyboardShown.Add(count("shown"));
    input->onKeyboardHidden.Add(count("hidden"));
  }

  void Press(KeyCode key) {
    InputFeed::KeyDown(key);
    FrameLoop::Step();
    InputFeed::KeyUp(key);
    FrameLoop::StepFor(0.1f);
  }

  Ref<TouchTextInput> input;
  std::vector<std::string> heard;
};

TEST_F(TouchTextInputTest, TheKeyboardShowsOnceAtItsFirstLookAndACancelIsNoSubmit) {
  input->set_isSelected(true);
  FrameLoop::StepFor(0.2f);
  EXPECT_TRUE(heard.empty()) << "the height is first looked at after 0.3 s";
  FrameLoop::StepFor(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"shown"}));
  EXPECT_GT(input->get_KeyboardHeight(), 1);

  Press(KeyCode::Escape);
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "cancel", "hidden"}));
  EXPECT_FALSE(input->isSelected());
  // Nothing was typed: the field shows its default text again.
  EXPECT_EQ(input->label->text(), "Your name");
}

TEST_F(TouchTextInputTest, EnterSubmitsWhatWasTypedAndEndsTheEdit) {
  input->set_isSelected(true);
  FrameLoop::StepFor(0.5f);
  InputFeed::Type("Rook");
  FrameLoop::Step();
  Press(KeyCode::Return);
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "submit", "hidden"}));
  EXPECT_EQ(input->value(), "Rook");
  EXPECT_EQ(input->label->text(), "Rook");
  EXPECT_FALSE(input->isSelected());
}

// The keyboard's height is looked at every 0.3 s; Enter in any frame of that round submits, the frame of the look too.
TEST_F(TouchTextInputTest, EnterSubmitsInWhicheverFrameOfTheKeyboardsRoundItComes) {
  for (int frame = 0; frame < 24; ++frame) {
    heard.clear();
    input->set_isSelected(true);
    FrameLoop::StepFor(0.5f);
    InputFeed::Type(fmt::format("line {}", frame));
    for (int wait = 0; wait <= frame; ++wait)
      FrameLoop::Step();
    Press(KeyCode::Return);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "submit", "hidden"})) << frame << " frames after the typing";
    EXPECT_FALSE(input->isSelected()) << frame << " frames after the typing";
    input->set_value("");
  }
}

}  // namespace
}  // namespace quenzo
