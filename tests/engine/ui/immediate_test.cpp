/*
 * Runs a page of immediate-mode controls in real frames and checks which of them answer to
 * simulated touches. The page draws its controls anew in each OnGUI and stores what they return in
 * its public fields, which the test reads after the touches.
 */
#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/immediate/gui_layout.h"
#include "engine/ui/text/gui_text.h"
#include "engine/ui/text/text_mesh.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

constexpr int kHeight = 400;

// Ends its OnGUI with the shared flag off. The page's controls must answer all the same, so the
// flag may not carry over from one script to another.
class LeavesControlsDisabled : public ScriptBehaviour {
  void OnGUI() override { GUI::enabled = false; }
};

class OptionsPage : public ScriptBehaviour {
 public:
  int clicks = 0;
  bool sound = false;
  int quality = 0;
  float speed = 6;

 private:
  void OnGUI() override {
    clicks += GUI::Button({20, 20, 160, 48}, "Click");
    sound = GUI::Toggle({20, 80, 160, 48}, sound, "Sound");
    quality = GUI::SelectionGrid({200, 20, 160, 150}, quality, {"Low", "Medium", "High"}, 1);
    speed = GUI::HorizontalSlider({20, 200, 232, 32}, speed, 6, 18);
    GUILayout::BeginArea({380, 20, 240, 150}, GUI::skin()->box);
    GUILayout::Label("Connecting...", GUI::skin()->customStyles.at(0));
    GUILayout::Label("A longer text, which has to wrap in its area.");
    GUI::enabled = false;
    clicks += GUILayout::Button("Disabled");
    GUILayout::EndArea();
  }
};

// Points are from the top-left corner, like the controls.
void Swipe(Vector2 from, Vector2 to) {
  // The feed counts y from the bottom: a point 40 below the top is fed as 360.
  InputFeed::TouchDown(0, {from.x, kHeight - from.y});
  FrameLoop::Step();
  InputFeed::TouchMove(0, {to.x, kHeight - to.y});
  FrameLoop::Step();
  InputFeed::TouchUp(0);
  FrameLoop::StepFor(0.1f);
}

void Tap(Vector2 point) {
  Swipe(point, point);
}

TEST(ImmediateMode, ControlsAnswerToPressesThatBeginOnThem) {
  Display::Resize(640, kHeight);
  Instantiate(Resources::Load<GameObject>("tests/ui/loose_text"));
  GameObject::Create()->AddComponent<LeavesControlsDisabled>();
  const Ref<OptionsPage> page = GameObject::Create()->AddComponent<OptionsPage>();
  FrameLoop::Step();

  Tap({100, 40});
  // Neither swipe counts as a click: the first only ends on the button, the second only begins on
  // it.
  Swipe({100, 300}, {100, 40});
  Swipe({100, 40}, {100, 300});
  Tap({500, 125});
  EXPECT_EQ(page->clicks, 1);
  Tap({100, 100});
  EXPECT_TRUE(page->sound);
  Tap({250, 150});
  EXPECT_EQ(page->quality, 2);
  // Moving by 100 takes the value from 6 to 12, half its range, so the thumb travels 200 of the
  // slider's 232 units. The finger ends below the slider, which still follows it.
  Swipe({36, 210}, {136, 300});
  EXPECT_FLOAT_EQ(page->speed, 12);
  Display::SaveScreenshot(TestFolders::Screenshot("immediate_mode"));
}

}  // namespace
}  // namespace quenzo
