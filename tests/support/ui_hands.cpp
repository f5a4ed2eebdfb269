#include "support/ui_hands.h"

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_rect.h"

namespace quenzo::Hands {
namespace {

constexpr int kFinger = 0;

void Deliver() {
  do {
    FrameLoop::Step();
  } while (InputFeed::HasPending());
}

}  // namespace

Vector2 PointOf(Ref<GameObject> object) {
  const Ref<UIRect> rect = object->GetComponentInChildren<UIRect>();
  return rect->anchorCamera()->WorldToScreenPoint(rect->RectIn(nullptr).center());
}

void Tap(Vector2 point) {
  Drag(point, Vector2::zero, 0);
}

void Tap(Ref<GameObject> object) {
  Tap(PointOf(object));
}

void Drag(Vector2 from, Vector2 by, int frames, int restFrames) {
  InputFeed::TouchDown(kFinger, from);
  Deliver();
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
