// Writes PNG files, for code that cannot reach the renderer's encoder (the server's pictures). Without a compressor
// of its own the picture's data is stored as it is.
#pragma once

#include <functional>
#include <span>

#include "engine/base/bytes.h"
#include "engine/base/color.h"

namespace quenzo::Png {

// Makes a zlib stream of the bytes it is given.
using Compressor = std::function<Bytes(ByteView raw)>;

// `texels` run row by row from the bottom-left corner, as a texture's do. Throws ArgumentError when the sizes and the
// texels disagree or a side is not positive. With a compressor each row is filtered by its difference from the one
// above it, which leaves the flat areas of a drawn picture as runs of zeros.
Bytes EncodeRgba(int width, int height, std::span<const Color32> texels, const Compressor& compress = {});

}  // namespace quenzo::Png
