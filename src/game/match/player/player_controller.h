#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A player in a match, local or remote.
class PlayerController : public MonoBehaviour {
 public:
  static int GetScreenLabelFontSize();
};

}  // namespace quenzo
