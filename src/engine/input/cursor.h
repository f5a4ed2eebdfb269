#pragma once

namespace quenzo {

enum class CursorLockMode { None, Locked, Confined };

// The mouse pointer. While it is locked the mouse is no finger: only its motion and its buttons are reported.
struct Cursor {
  static inline CursorLockMode lockState = CursorLockMode::None;
  static inline bool visible = true;

  static bool IsCaptured() { return lockState == CursorLockMode::Locked; }
};

}  // namespace quenzo
