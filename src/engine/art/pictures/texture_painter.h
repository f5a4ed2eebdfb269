#pragma once

#include <string_view>

#include "engine/base/content_node.h"
#include "engine/render/texture_2d.h"

namespace quenzo::art {

// Runs a texture script; the loader of resource kind "texture" (see ../README.md). Throws ContentError.
Ref<Texture2D> PaintTexture(const ContentNode& recipe);

}  // namespace quenzo::art
