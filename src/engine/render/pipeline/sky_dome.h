#pragma once

#include "engine/render/atmosphere.h"
#include "engine/render/dynamic_mesh.h"

namespace quenzo {

// The sky as coloured triangles around the origin, to be drawn in their order with no depth between them, in runs of
// pieces that lie together (a few quads of the gradient, the sun, a star, a cloud), so that a draw hands over only
// those in view. It is built again only when it is asked for with other settings than the last time.
const DynamicMesh& SkyDome(const Sky& sky, Vector3 toSun);

}  // namespace quenzo
