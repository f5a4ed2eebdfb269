#pragma once

#include <string_view>

#include "engine/base/ref.h"

// Builds the objects of prefab and scene documents. Internal to the scene core.

namespace quenzo {

class GameObject;
struct ResourceEntry;

// The prefab's dormant root, built on first use.
Ref<GameObject> LoadPrefab(ResourceEntry& entry);

// A dormant object whose children are the scene's roots.
Ref<GameObject> BuildScene(std::string_view resource);

}  // namespace quenzo
