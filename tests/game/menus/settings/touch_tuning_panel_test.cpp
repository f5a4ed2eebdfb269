#include "game/menus/settings/touch_tuning_panel.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_input.h"
#include "game/match/touch/touch_controls.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The fields start at the touch controls' values; a submitted number is taken, and any text that is not wholly a
// number of the field's kind leaves the value as it was.
TEST(TouchTuningPanel, TakesASubmittedNumberAndKeepsItsValueForAnythingElse) {
  const Ref<GameObject> object = SpawnObject(R"(
name: Tuning
TouchTuningPanel: {holdDelayInput: Hold, dragThresholdInput: Drag}
children:
  - {name: Hold, UIInput: {}}
  - {name: Drag, UIInput: {}}
)");
  const Ref<TouchTuningPanel> panel = object->GetComponent<TouchTuningPanel>();
  const Ref<UIInput> hold = panel->holdDelayInput;
  const Ref<UIInput> drag = panel->dragThresholdInput;
  FrameLoop::Step();
  EXPECT_EQ(hold->value(), "0.5");
  EXPECT_EQ(drag->value(), "70");

  const struct {
    const char* text;
    float delay;
  } delays[] = {{"0.75", 0.75f}, {"abc", 0.75f}, {"", 0.75f}, {"1.5s", 0.75f}, {"2", 2}};
  for (const auto& [text, delay] : delays) {
    hold->set_value(text);
    panel->OnHoldDelaySubmitted();
    EXPECT_FLOAT_EQ(TouchControls::holdDelay, delay) << text;
  }
  const struct {
    const char* text;
    int units;
  } thresholds[] = {{"90", 90}, {"abc", 90}, {"12.5", 90}, {"40", 40}};
  for (const auto& [text, units] : thresholds) {
    drag->set_value(text);
    panel->OnDragThresholdSubmitted();
    EXPECT_EQ(TouchControls::dragThreshold, units) << text;
  }
}

}  // namespace
}  // namespace quenzo
