/*
 * Wraps each report in the matching InputState event and appends it to the shared queue, so that
 * nothing in the held keys, pointer or touches changes until InputState::BeginFrame applies it.
 * Mouse buttons take the key path.
 */
#include "engine/input/input_feed.h"

#include "engine/input/input_state.h"

namespace quenzo {
namespace {

void Queue(InputState::QueuedEvent event) {
  InputState::Instance().queue.push_back(std::move(event));
}

}  // namespace

void InputFeed::KeyDown(KeyCode key) {
  Queue(InputState::KeyEvent{key, true});
}

void InputFeed::KeyUp(KeyCode key) {
  Queue(InputState::KeyEvent{key, false});
}

void InputFeed::Type(std::string utf8) {
  Queue(InputState::TextEvent{std::move(utf8)});
}

void InputFeed::MouseMoveTo(Vector2 position) {
  Queue(InputState::MouseMoveEvent{position, false});
}

void InputFeed::MouseMoveBy(Vector2 delta) {
  Queue(InputState::MouseMoveEvent{delta, true});
}

void InputFeed::MouseDown(int button) {
  // An unknown button becomes KeyCode::None, which SetKey consumes without effect: button 7 queues
  // an event that changes nothing.
  KeyDown(InputState::MouseKey(button));
}

void InputFeed::MouseUp(int button) {
  KeyUp(InputState::MouseKey(button));
}

void InputFeed::Scroll(Vector2 notches) {
  Queue(InputState::ScrollEvent{notches});
}

void InputFeed::TouchDown(int fingerId, Vector2 position, float pressure) {
  Queue(InputState::TouchEvent{fingerId, TouchPhase::Began, position, pressure});
}

void InputFeed::TouchMove(int fingerId, Vector2 position, float pressure) {
  Queue(InputState::TouchEvent{fingerId, TouchPhase::Moved, position, pressure});
}

void InputFeed::TouchUp(int fingerId) {
  // Carries no position: UpdateFinger reads one only for Moved, so the touch ends where it last
  // was.
  Queue(InputState::TouchEvent{fingerId, TouchPhase::Ended});
}

void InputFeed::TouchCancel(int fingerId) {
  Queue(InputState::TouchEvent{fingerId, TouchPhase::Canceled});
}

bool InputFeed::HasPending() {
  return !InputState::Instance().queue.empty();
}

}  // namespace quenzo
