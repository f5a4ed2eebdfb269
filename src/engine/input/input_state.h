#pragma once

#include <bitset>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace quenzo {

// Turns the events queued by InputFeed into the per-frame picture that Input shows.
class InputState {
 public:
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  struct TextEvent {
    std::string text;
  };
  struct MouseMoveEvent {
    Vector2 value;
    bool relative;
  };
  struct ScrollEvent {
    Vector2 notches;
  };
  struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    float pressure = 1;
  };
  using QueuedEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, ScrollEvent, TouchEvent>;
  using Keys = std::bitset<static_cast<size_t>(KeyCode::Mouse2) + 1>;

  static InputState& Instance();
  // KeyCode::None for a button that there is not.
  static KeyCode MouseKey(int button);

  void BeginFrame();
  void ForgetChanges();

  std::deque<QueuedEvent> queue;

  Keys held;
  Keys pressed;
  Keys released;
  Keys repeated;
  std::string text;
  Vector2 mousePosition;
  Vector2 mouseDelta;
  Vector2 scroll;
  std::vector<Touch> touches;

 private:
  struct Tap {
    double seconds = 0;
    Vector2 position;
    int count = 0;
  };

  // Each answers false, having done nothing, when the event has to wait for the next frame.
  bool Apply(const KeyEvent& event);
  bool Apply(const TextEvent& event);
  bool Apply(const MouseMoveEvent& event);
  bool Apply(const ScrollEvent& event);
  bool Apply(const TouchEvent& event);

  bool SetKey(KeyCode key, bool down);
  bool ChangedThisFrame(KeyCode key) const;
  bool UpdateFinger(const TouchEvent& event);
  void AddFinger(const TouchEvent& event);
  void AgeTouches();
  int CountTap(Vector2 position);

  bool mouseIsFinger_ = false;
  int fingerOnMouse_ = -1;  // The real finger that holds the left button, if any.
  Tap lastTap_;
};

}  // namespace quenzo
