// Bezier curves as runs of straight lines. Each continues from the last of `points`, which must not be empty.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace quenzo {

void AppendQuadratic(std::vector<Vector2>& points, Vector2 control, Vector2 end);
void AppendCubic(std::vector<Vector2>& points, Vector2 firstControl, Vector2 secondControl, Vector2 end);

}  // namespace quenzo
