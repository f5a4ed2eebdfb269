// Writes PNG files without compression, for code that cannot reach the renderer's encoder (the server's pictures).
#pragma once

#include <span>

#include "engine/base/bytes.h"
#include "engine/base/color.h"

namespace quenzo::Png {

// `texels` run row by row from the bottom-left corner, as a texture's do. Throws ArgumentError when the sizes and the
// texels disagree or a side is not positive.
Bytes EncodeRgba(int width, int height, std::span<const Color32> texels);

}  // namespace quenzo::Png
