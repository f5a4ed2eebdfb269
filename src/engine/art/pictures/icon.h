#pragma once

#include "engine/base/content_node.h"
#include "engine/render/texture_2d.h"

namespace quenzo::art {

// Draws the picture of a model, prefab or map; the loader of resource kind "icon" (see ../README.md). Throws
// ContentError.
Ref<Texture2D> DrawIcon(const ContentNode& recipe);

}  // namespace quenzo::art
