#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Lists what a player may hit.
class TargetScan {
 public:
  static std::vector<Ref<Transform>> EnumerateTargets(Ref<PlayerController> owner, bool includeOwner = false,
                                                      bool includeExcludedKind = true);
};

}  // namespace quenzo
