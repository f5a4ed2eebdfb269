#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Opens the chat window.
class ChatButton : public MonoBehaviour {
 public:
  static inline Event<> clicked;
};

}  // namespace quenzo
