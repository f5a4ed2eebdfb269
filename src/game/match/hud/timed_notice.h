#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A widget that fades in and out.
class TimedNotice : public MonoBehaviour {
 public:
  void Show();
  void Show(float seconds);
  void ShowHeld(bool fadeIn);
  void Hide();
};

}  // namespace quenzo
