// Builds small worlds for the tests of physics, navigation and animation.
#pragma once

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace quenzo {

// An object written as a prefab would be, put into the scene.
Ref<GameObject> SpawnObject(std::string_view yaml);

Ref<BoxCollider> AddBlock(Vector3 center, Vector3 size, Vector3 eulerAngles = {});

// Its top is at height 0.
Ref<BoxCollider> AddFloor(float side = 200);

}  // namespace quenzo
