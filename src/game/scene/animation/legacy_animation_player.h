#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Animation;

// Plays a clip on the real clock, for models in menus that show while the game is paused.
class LegacyAnimationPlayer : public ScriptBehaviour {
 public:
  // `playDirectly` leaves the clip to the game clock after all. `onFinished` is for a clip that does not loop.
  void Play(Ref<Animation> animation, std::string clipName, bool playDirectly = false,
            std::function<void()> onFinished = nullptr);

 private:
  Routine PlayRoutine(Ref<Animation> animation, std::string clipName, std::function<void()> onFinished);
};

}  // namespace quenzo
