#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The chat of a match.
class ChatWindow : public MonoBehaviour {
 public:
  static inline Ref<ChatWindow> instance;
  void Close(bool forced);
};

}  // namespace quenzo
