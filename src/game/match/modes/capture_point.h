#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// A zone that teams capture by standing in it.
class CapturePoint : public MonoBehaviour {
 public:
  std::vector<Ref<PlayerController>> players;
};

}  // namespace quenzo
