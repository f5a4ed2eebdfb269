#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;

// The camera through which the match is seen at present: the player's, a spectator's or the killer view.
struct SceneCamera {
  static inline Ref<Camera> current;
};

}  // namespace quenzo
