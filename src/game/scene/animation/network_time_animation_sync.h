#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AnimationState;

// Keeps the looping default clip of a piece of scenery in the same phase for everyone in a room.
class NetworkTimeAnimationSync : public ScriptBehaviour {
 private:
  void Start() override;
  Routine ResyncRoutine(Ref<AnimationState> state);
};

}  // namespace quenzo
