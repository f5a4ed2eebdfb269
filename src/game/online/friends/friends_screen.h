#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The screen of the friends scene.
class FriendsScreen : public MonoBehaviour {
 public:
  static inline bool IsProfileShown = false;
};

}  // namespace quenzo
