#pragma once

#include <string_view>

#include "engine/scene/scene.h"

namespace quenzo {

// Sets the gravity for its scene: two maps have less.
class SceneGravity : public ScriptBehaviour {
 public:
  static float Of(std::string_view scene);

 private:
  void Start() override;
};

}  // namespace quenzo
