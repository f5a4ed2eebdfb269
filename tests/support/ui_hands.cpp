/*
 * Queues touches, mouse moves, text and keys on InputFeed, then steps the frame loop until the
 * feed has nothing pending, so a gesture has been played out when its call returns. Both taps end
 * in Drag, the one on an object after choosing a screen point for it. A gesture that can't be made
 * adds a non-fatal failure and feeds no input, so the calling test carries on.
 */
#include "support/ui_hands.h"

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_touch.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_widget.h"

namespace quenzo::Hands {
namespace {

constexpr int kFinger = 0;

// Steps at least one frame even with nothing pending, which is what lets Drag's rest frames pass.
void Deliver() {
  do {
    FrameLoop::Step();
  } while (InputFeed::HasPending());
}

}  // namespace

// The object needs a UIRect, on itself or below it, with an anchor camera.
Vector2 PointOf(Ref<GameObject> object) {
  const Ref<UIRect> rect = object->GetComponentInChildren<UIRect>();
  return rect->anchorCamera()->WorldToScreenPoint(rect->RectIn(nullptr).center());
}

void Tap(Vector2 point) {
  Drag(point, Vector2::zero, 0);
}

void Tap(Ref<GameObject> object) {
  const std::string name = object ? object->Path() : "nothing";
  if (!object || !object->activeInHierarchy()) {
    ADD_FAILURE() << "cannot tap " << name << ": it is not on the screen";
    return;
  }
  if (const std::optional<Vector2> point = UICamera::FindTapPoint(object)) {
    Tap(*point);
    return;
  }
  // What a tap does on a control that is covered or disabled is the test's to see: it lands where the control shows.
  const Ref<UIRect> rect = object->GetComponentInChildren<UIRect>();
  const Ref<Camera> camera = rect ? rect->anchorCamera() : nullptr;
  if (!camera) {
    ADD_FAILURE() << "cannot tap " << name << ": no camera draws it";
    return;
  }
  // Looks through the widget's own camera, which need not be the one that placed the point.
  const auto isSeenAt = [](Vector2 point, const Ref<UIWidget>& widget) {
    const Ref<Camera> drawing = widget->anchorCamera();
    const std::optional<Vector3> onPlane =
        drawing ? PointOnPlane(drawing->ScreenPointToRay(point), widget->transform()) : std::nullopt;
    return onPlane && widget->PaintsAt(*onPlane) && widget->finalAlpha() >= UIWidget::kFaintAlpha;
  };
  const Rect area = rect->RectIn(nullptr);
  // Tries the centre first: across an area 200 wide, the offsets are 100, 60, 140, 20 and 180.
  for (const float y : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
    for (const float x : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
      const Vector3 point = camera->WorldToScreenPoint(Vector3(area.min() + Vector2::Scale(area.size(), {x, y})));
      const Vector2 onScreen(point.x, point.y);
      // The same bounds as in Drag, which would refuse such a point.
      if (onScreen.x < 0 || onScreen.y < 0 || onScreen.x >= Screen::width() || onScreen.y >= Screen::height()) continue;
      for (const Ref<UIWidget>& widget : object->GetComponentsInChildren<UIWidget>()) {
        if (!isSeenAt(onScreen, widget)) continue;
        Tap(onScreen);
        return;
      }
    }
  }
  ADD_FAILURE() << "cannot tap " << name << ": nothing of it is drawn on the screen";
}

void Drag(Vector2 from, Vector2 by, int frames, int restFrames) {
  if (from.x < 0 || from.y < 0 || from.x >= Screen::width() || from.y >= Screen::height()) {
    ADD_FAILURE() << "cannot press at (" << from.x << ", " << from.y << "): it is off the " << Screen::width() << "x"
                  << Screen::height() << " screen";
    return;
  }
  InputFeed::TouchDown(kFinger, from);
  Deliver();
  // Measured from the start, so rounding doesn't add up: 100 pixels over 4 frames gives 25, 50,
  // 75, 100. With 0 frames `by` is ignored.
  for (int i = 1; i <= frames; ++i) {
    InputFeed::TouchMove(kFinger, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
    Deliver();
  }
  for (int i = 0; i < restFrames; ++i) {
    Deliver();
  }
  InputFeed::TouchUp(kFinger);
  Deliver();
}

void Wheel(Vector2 point, float notches) {
  InputFeed::MouseMoveTo(point);
  InputFeed::Scroll({0, notches});
  Deliver();
}

void Type(std::string text) {
  InputFeed::Type(std::move(text));
  Deliver();
}

void Press(KeyCode key) {
  InputFeed::KeyDown(key);
  InputFeed::KeyUp(key);
  Deliver();
}

}  // namespace quenzo::Hands
