/*
 * Sets a downward gravity from the active scene's name when the component starts: 9.81, or two
 * thirds or half of it for two scenes.
 */
#include "game/scene/environment/scene_gravity.h"

#include "engine/physics/physics.h"
#include "game/core/flow/scene_loader.h"

namespace quenzo {

QUENZO_REGISTER(SceneGravity);

float SceneGravity::Of(std::string_view scene) {
  if (scene == "CoralStation") return -6.54f;
  if (scene == "MoonBase") return -4.905f;
  return -9.81f;
}

void SceneGravity::Start() {
  Physics::gravity = {0, Of(SceneLoader::get_ActiveSceneName()), 0};
}

}  // namespace quenzo
