#pragma once

#include "engine/art/shapes/blueprint.h"
#include "engine/base/content_node.h"
#include "engine/scene/game_object.h"

// Makes a level from a shape script: the `map` key of objects.
namespace quenzo::art {

// Gives the object the map's markers as children, its baked mesh, colliders, walkable ground and atmosphere.
void AttachMap(const Ref<GameObject>& object, const ContentNode& recipe);

// Only what is seen. `cellSize` is the finest detail of the light, in metres.
void AttachBakedMesh(const Ref<GameObject>& object, const Blueprint& blueprint, float cellSize);

}  // namespace quenzo::art
