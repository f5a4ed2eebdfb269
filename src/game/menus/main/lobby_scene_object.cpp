#include "game/menus/main/lobby_scene_object.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void LobbySceneObject::ApplyWornItems() {
  Unbuilt();
}

void LobbySceneObject::ChooseWeapon() {
  Unbuilt();
}

}  // namespace quenzo
