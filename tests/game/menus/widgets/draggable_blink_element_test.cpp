/*
 * Drives a draggable control through its press and drag callbacks and checks where it ends up. The
 * two corner objects bound its position to x from -100 to 100 and y from -50 to 50. Drag distances
 * come in screen units and are divided by the screen scale factor before they move the control.
 */
#include "game/menus/widgets/draggable_blink_element.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/core/definitions/device_screen.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The element is reached as the interface would reach it: through its press and drag callbacks.
struct Element {
  Element() {
    const Ref<GameObject> root = SpawnObject(R"(
name: Area
children:
  - {name: TopLeft, position: [-100, 50, 0]}
  - {name: BottomRight, position: [100, -50, 0]}
  - {name: Control, UISprite: {sprite: knob, size: 40}, UIHitArea: {}, DraggableBlinkElement: {topLeftCorner: ../TopLeft, bottomRightCorner: ../BottomRight}}
)");
    control = root->transform()->Find("Control")->gameObject();
    element = control->GetComponent<DraggableBlinkElement>();
    FrameLoop::Step();
  }
  // The call goes through the base class, the way a script callback is dispatched.
  void Press(bool down) { static_cast<ScriptBehaviour&>(*element).OnPress(down); }
  void Drag(Vector2 delta) { static_cast<ScriptBehaviour&>(*element).OnDrag(delta); }

  Ref<GameObject> control;
  Ref<DraggableBlinkElement> element;
};

TEST(DraggableBlinkElement, MovesOnlyWhileHeldAndStaysWithinItsCorners) {
  Element e;
  e.Drag({500, 500});
  EXPECT_EQ(e.element->GetPosition(), Vector2(0, 0));
  // The drag is recorded even though the control was not held and did not move. Reading the flag
  // clears it, so the second read is false.
  EXPECT_TRUE(e.element->ConsumeDragged());
  EXPECT_FALSE(e.element->ConsumeDragged());

  int presses = 0;
  e.element->Pressed = [&](Ref<GameObject>) { ++presses; };
  e.Press(true);
  e.Drag({DeviceScreen::get_ScreenScaleFactor() * 30, 0});
  EXPECT_EQ(e.element->GetPosition(), Vector2(30, 0));
  // From (30, 0) this would reach (530, 500); the corners hold it at (100, 50).
  e.Drag({DeviceScreen::get_ScreenScaleFactor() * 500, DeviceScreen::get_ScreenScaleFactor() * 500});
  EXPECT_EQ(e.element->GetPosition(), Vector2(100, 50));
  e.Press(false);
  // Press and release together raise Pressed once.
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace quenzo
