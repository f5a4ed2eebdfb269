#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/input/key_code.h"

namespace quenzo {

// Where the window and tests report what the player does. Events are queued and show in `Input` from the start of
// the next frame, in order. A press and its release never share a frame, so the shortest tap takes two.
// Positions are pixels from the bottom-left corner.
class InputFeed {
 public:
  // A second KeyDown of a held key is a repeat. Backspace and Enter also type their character.
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void Type(std::string utf8);

  static void MouseMoveTo(Vector2 position);
  // Motion that leaves the pointer where it is, as a captured mouse reports it.
  static void MouseMoveBy(Vector2 delta);
  static void MouseDown(int button);
  static void MouseUp(int button);
  static void Scroll(Vector2 notches);

  // Pressure runs from 0 to 1.
  static void TouchDown(int fingerId, Vector2 position, float pressure = 1);
  static void TouchMove(int fingerId, Vector2 position, float pressure = 1);
  static void TouchUp(int fingerId);
  static void TouchCancel(int fingerId);

  // Whether events still wait for a frame.
  static bool HasPending();
};

}  // namespace quenzo
