#pragma once

#include <vector>

#include "engine/art/shapes/blueprint.h"
#include "engine/base/content_node.h"
#include "engine/scene/game_object.h"

namespace quenzo::art {

// Makes an object under `root` for each node of the blueprint, and answers them in the nodes' order, `root` first.
// Faults are reported at `origin`.
std::vector<Ref<GameObject>> CreateNodeObjects(const Ref<GameObject>& root, const Blueprint& blueprint,
                                               const ContentNode& origin);

}  // namespace quenzo::art
