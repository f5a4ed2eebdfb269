#pragma once

#include "engine/art/maps/light_field.h"
#include "engine/art/surface_mesh.h"

namespace quenzo::art {

// Cuts a face into as few triangles as show its light: down to `cellSize` metres along the edge of a shadow, large
// where the light is even, and none where another body covers it.
Patch BakeFace(const Face& face, const LightField& light, float cellSize);

}  // namespace quenzo::art
