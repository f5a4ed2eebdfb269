#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Asks a new player for a nickname.
class NicknamePrompt : public MonoBehaviour {
 public:
  static inline bool promptDone = true;
};

}  // namespace quenzo
