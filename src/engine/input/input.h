#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/cursor.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace quenzo {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// Keys, mouse and fingers as they are in this frame; `InputFeed` is where they come from.
//
// The left mouse button is also finger 0 while the cursor is free, and the first finger is also the left mouse
// button: code that handles both reads the touches when there are any, and the mouse otherwise.
class Input {
 public:
  // The axes that GetAxis knows. The first two follow WASD and the arrows, and are -1, 0 or 1.
  static constexpr std::string_view kHorizontalAxis = "Horizontal";
  static constexpr std::string_view kVerticalAxis = "Vertical";
  static constexpr std::string_view kMouseXAxis = "Mouse X";
  static constexpr std::string_view kMouseYAxis = "Mouse Y";
  static constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Went down in this frame, or repeated while held: for carets and lists.
  static bool GetKeyRepeat(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // The UTF-8 text typed in this frame, with '\b' for Backspace and '\n' for Enter.
  static const std::string& inputString();

  // Buttons are 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left corner; z is 0.
  static Vector3 mousePosition();
  // Pixels moved in this frame, y up; reported while the cursor is captured, too.
  static Vector2 mouseDelta();
  // Notches turned in this frame; y is positive away from the player.
  static Vector2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // The mouse axes give a tenth of a pixel or notch. Throws ArgumentError for an unknown axis.
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }
  // Hides this frame's presses, releases and motion from whoever asks later in the frame.
  static void ResetInputAxes();

  static inline bool multiTouchEnabled = true;
  static inline bool touchPressureSupported = false;
  static inline DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
};

}  // namespace quenzo
