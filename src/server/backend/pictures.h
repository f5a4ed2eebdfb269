// The server's pictures (those of the news) are written as short recipes of flat shapes and drawn into PNG files when
// they are asked for, so that no picture is kept as a binary file.
#pragma once

#include "engine/base/bytes.h"
#include "engine/base/json.h"

namespace quenzo::server {

// A recipe is an object: `size` [width, height] in texels; `fill`, one colour or a list [top, bottom] that fades; and
// `shapes`, drawn in order, each with a `color`: {rect: [x, y, width, height]}, {circle: [x, y, radius]} or
// {triangle: [x1, y1, x2, y2, x3, y3]}. Places count from the bottom-left corner. Colours are "#rrggbb" or
// "#rrggbbaa". Throws FormatError, naming what is wrong.
Bytes DrawPicture(const JsonValue& recipe);

}  // namespace quenzo::server
