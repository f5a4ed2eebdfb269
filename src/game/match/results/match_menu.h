#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The menu of a running match.
class MatchMenu : public MonoBehaviour {
 public:
  static bool get_IsShown();
};

}  // namespace quenzo
