#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Plays particle effects along with the clips of an Animation.
class ClipEffectPlayer : public MonoBehaviour {
 public:
  std::vector<Ref<GameObject>> GetEffectObjects();
};

}  // namespace quenzo
