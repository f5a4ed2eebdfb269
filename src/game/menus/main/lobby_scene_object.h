#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The player's figure on the main menu's stage.
class LobbySceneObject : public MonoBehaviour {
 public:
  static inline Ref<LobbySceneObject> Instance;
  void ApplyWornItems();
  void ChooseWeapon();
};

}  // namespace quenzo
