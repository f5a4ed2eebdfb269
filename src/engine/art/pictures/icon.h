#pragma once

#include "engine/base/content_node.h"
#include "engine/render/texture_2d.h"

namespace quenzo::art {

// Draws the picture of a model, prefab or map; the loader of resource kind "icon" (see ../README.md). Throws
// ContentError.
Ref<Texture2D> DrawIcon(const ContentNode& recipe);

// How many icons have been drawn since the program started. Each costs milliseconds, so a screen shown at once should
// find its icons drawn before it.
int IconsDrawn();

}  // namespace quenzo::art
