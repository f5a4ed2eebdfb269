#pragma once

#include <vector>

#include "game/core/hierarchy/game_object_extensions.h"

namespace quenzo {

// A tree of source objects that is cloned in one call.
struct HierarchyTemplate {
  // Answers the root's clone, to which the pose mode and the activity do not apply.
  Ref<GameObject> Instantiate(ClonePoseMode mode = {}, std::optional<bool> active = {}) const;

  Ref<GameObject> source;
  std::vector<HierarchyTemplate> children = {};
};

}  // namespace quenzo
