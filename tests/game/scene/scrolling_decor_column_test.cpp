#include "game/scene/motion/scrolling_decor_column.h"

#include "engine/scene/frame_loop.h"
#include "game/scene/switches/message_relay.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

TEST(ScrollingDecorColumn, AnchorsAtTheLastToggleOnAndScrollsUpRound) {
  const Ref<GameObject> panel = SpawnObject(
      "UIPanel: {}\n"
      "children:\n"
      "  - {name: Column, ScrollingDecorColumn: {items: [First, Second, Third], toggles: [OnA, Off, OnB]}}\n"
      "  - {name: First}\n"
      "  - {name: Second}\n"
      "  - {name: Third, position: [200, 400, 0]}\n"
      "  - {name: OnA}\n"
      "  - {name: Off, active: false}\n"
      "  - {name: OnB}\n");
  const Ref<ScrollingDecorColumn> column = FindObjectOfType<ScrollingDecorColumn>();
  ASSERT_EQ(column->get_Clones().size(), 8u);
  // The last toggle that is on picks the third item; every other copy stands to the right.
  const Ref<Transform> second = column->get_Clones()[1]->transform();
  EXPECT_NEAR(second->localPosition().x, 200 + 90, 1e-3f);
  EXPECT_NEAR(second->localPosition().y, 400 - 110, 1);
  FrameLoop::StepFor(1);
  EXPECT_NEAR(second->localPosition().y, 400 - 110 + 60, 2);
  FrameLoop::StepFor(0.5f);
  // The first copy passed the top and came round from below.
  EXPECT_NEAR(column->get_Clones()[0]->transform()->localPosition().y, 400 + 90 - 880, 2);
  EXPECT_FALSE(panel->transform()->Find("First")->gameObject()->activeSelf());
}

TEST(MessageRelay, SendsNothingWithoutATargetOrAName) {
  MessageRelay relay;
  relay.Send(3);
  relay.target = SpawnObject("Camera: {}")->GetComponent<Behaviour>();
  relay.Send(3);
  relay.methodName = "NoSuchMethod";
  relay.Send(3);
}

}  // namespace
}  // namespace quenzo
