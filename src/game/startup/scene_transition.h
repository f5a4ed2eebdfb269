#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The plain cover between two heavy scenes. Set `nextSceneName`, then load LoadingSceneNames::kTransition.
class SceneTransition : public ScriptBehaviour {
 public:
  static inline std::string nextSceneName;
  // Seconds for which the cover stays at the least.
  static inline double pendingValue = 0;

 private:
  void Start() override;
  Routine LoadNext();
};

}  // namespace quenzo
