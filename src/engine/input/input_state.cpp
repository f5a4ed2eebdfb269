/*
 * Drains the queued events into the state of one frame. BeginFrame first clears the last frame's
 * changes and ages the touches, then applies events in order until one answers false; that one and
 * all behind it wait. Mouse and touch stand in for each other: the left button of a free mouse
 * makes a touch when there is no other, and the first finger moves the pointer and holds Mouse0.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

constexpr int kMouseFinger = 0;
constexpr int kNoFinger = -1;
constexpr double kMultiTapSeconds = 0.35;
constexpr float kMultiTapPixels = 40;

void BeginInputFrame() {
  InputState::Instance().BeginFrame();
}

constexpr int kBeforeAllReaders = -100;
const FrameHook kHook(FramePhase::Input, &BeginInputFrame, kBeforeAllReaders);

}  // namespace

InputState& InputState::Instance() {
  static InputState state;
  return state;
}

KeyCode InputState::MouseKey(int button) {
  constexpr KeyCode kButtons[] = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};
  return button >= 0 && button < std::ssize(kButtons) ? kButtons[button] : KeyCode::None;
}

void InputState::BeginFrame() {
  ForgetChanges();
  AgeTouches();
  // Must follow AgeTouches: UpdateFinger refuses a touch that is still Began, and ageing has just
  // made it Stationary. With the flag cleared, the later button release ends no touch.
  if (mouseIsFinger_ && Cursor::IsCaptured()) {
    UpdateFinger({kMouseFinger, TouchPhase::Canceled});
    mouseIsFinger_ = false;
  }
  while (!queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue.front())) {
    queue.pop_front();
  }
}

void InputState::ForgetChanges() {
  pressed.reset();
  released.reset();
  repeated.reset();
  text.clear();
  mouseDelta = Vector2::zero;
  scroll = Vector2::zero;
}

void InputState::AgeTouches() {
  // A finished touch stays listed for the frame in which it ended and goes at the start of the
  // next.
  std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero;
    touch.deltaTime = Time::unscaledDeltaTime();
  }
}

bool InputState::Apply(const KeyEvent& event) {
  if (!SetKey(event.key, event.down)) return false;
  if (event.key != KeyCode::Mouse0) return true;

  if (event.down && !Cursor::IsCaptured() && touches.empty()) {
    // Set before AddFinger, which reads the flag to fill isMouse.
    mouseIsFinger_ = true;
    AddFinger({kMouseFinger, TouchPhase::Began, mousePosition});
  } else if (!event.down && mouseIsFinger_) {
    mouseIsFinger_ = false;
    UpdateFinger({kMouseFinger, TouchPhase::Ended});
  }
  return true;
}

bool InputState::Apply(const TextEvent& event) {
  text += event.text;
  return true;
}

bool InputState::Apply(const MouseMoveEvent& event) {
  if (event.relative) {
    mouseDelta += event.value;
    return true;
  }
  // A click is reported where it happened, not where the pointer went afterwards.
  if (ChangedThisFrame(KeyCode::Mouse0)) return false;
  mouseDelta += event.value - mousePosition;
  mousePosition = event.value;
  if (mouseIsFinger_) UpdateFinger({kMouseFinger, TouchPhase::Moved, mousePosition});
  return true;
}

bool InputState::Apply(const ScrollEvent& event) {
  scroll += event.notches;
  return true;
}

bool InputState::Apply(const TouchEvent& event) {
  const bool first = event.phase == TouchPhase::Began && touches.empty();
  // Tested before the touch is added, so that SetKey below cannot refuse the press with the event
  // half applied.
  if (first && ChangedThisFrame(KeyCode::Mouse0)) return false;
  if (!UpdateFinger(event)) return false;

  if (first) {
    fingerOnMouse_ = event.fingerId;
    mousePosition = event.position;
    SetKey(KeyCode::Mouse0, true);
  } else if (event.fingerId == fingerOnMouse_ && event.phase == TouchPhase::Moved) {
    mouseDelta += event.position - mousePosition;
    mousePosition = event.position;
  } else if (event.fingerId == fingerOnMouse_ && event.phase != TouchPhase::Began) {
    fingerOnMouse_ = kNoFinger;
    SetKey(KeyCode::Mouse0, false);
  }
  return true;
}

bool InputState::ChangedThisFrame(KeyCode key) const {
  const auto index = static_cast<size_t>(key);
  return pressed.test(index) || released.test(index);
}

bool InputState::SetKey(KeyCode key, bool down) {
  // Counts as done: answering false would hold up the queue in every later frame.
  if (key == KeyCode::None) return true;
  const auto index = static_cast<size_t>(key);
  // Only a real change can be refused. With down and up of one key in a frame, the down sets held
  // and pressed, and the up finds pressed set and waits.
  if (held.test(index) != down) {
    if (ChangedThisFrame(key)) return false;
    held[index] = down;
    (down ? pressed : released).set(index);
  }
  if (!down) return true;

  repeated.set(index);
  if (key == KeyCode::Backspace) text += '\b';
  if (key == KeyCode::Return || key == KeyCode::KeypadEnter) text += '\n';
  return true;
}

bool InputState::UpdateFinger(const TouchEvent& event) {
  const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
  if (touch == touches.end()) {
    if (event.phase == TouchPhase::Began) AddFinger(event);
    return true;
  }
  // A new touch must show as Began for a frame, and a finished one must be erased before its
  // fingerId can begin again, so the event waits.
  if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
  if (event.phase == TouchPhase::Began) return true;

  touch->phase = event.phase;
  if (event.phase == TouchPhase::Moved) {
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->pressure = event.pressure;
  }
  return true;
}

void InputState::AddFinger(const TouchEvent& event) {
  // The ignored finger's later moves and release find no touch in UpdateFinger and are dropped.
  if (!Input::multiTouchEnabled && !touches.empty()) return;
  touches.push_back({.fingerId = event.fingerId,
                     .position = event.position,
                     .tapCount = CountTap(event.position),
                     .pressure = event.pressure,
                     .isMouse = mouseIsFinger_ && event.fingerId == kMouseFinger});
}

int InputState::CountTap(Vector2 position) {
  const double now = Clock::Seconds();
  // Each tap is measured against the one before it: presses in one spot at 5.0, 5.3 and 5.6
  // seconds count 1, 2, 3, and one at 6.0 starts again at 1, since 0.4 exceeds 0.35.
  const bool follows =
      now - lastTap_.seconds <= kMultiTapSeconds && (position - lastTap_.position).magnitude() <= kMultiTapPixels;
  lastTap_ = {now, position, follows ? lastTap_.count + 1 : 1};
  return lastTap_.count;
}

}  // namespace quenzo
