#pragma once

#include <vector>

#include "engine/art/shapes/blueprint.h"
#include "engine/art/shapes/extent.h"

// The convex bodies that everything is built from. Each fills an extent; its faces come unpainted, with texture
// coordinates in the extent's own units.
namespace quenzo::art {

using Faces = std::vector<Face>;

// Which way a body points: an axis, and 1 or -1 along it.
struct Heading {
  int axis = 1;
  float sign = 1;
};

// A prism whose far end is scaled by `taper`: a box with 4 sides, a cylinder with more, a cone with a taper of 0.
Faces MakePrism(const Extent& extent, int sides = 4, Heading heading = {}, float taper = 1);
Faces MakeBall(const Extent& extent, int sides);
// A slope that rises along the heading.
Faces MakeWedge(const Extent& extent, Heading heading);
// Two slopes that meet in a ridge along the axis.
Faces MakeGable(const Extent& extent, int ridgeAxis);

// Stretches the texture once over each face.
void FitTexture(Faces& faces);
// Maps a box to an unfolded one in a texture: right, front, left and back in a row from `origin`, top and bottom
// above them. All in texels.
void MapUnfoldedBox(Faces& faces, Vector2 origin, Vector3 size);
// Keeps the faces pointing outwards, also under a mirror.
void TransformFaces(Faces& faces, const Matrix4x4& matrix);

}  // namespace quenzo::art
