// Large meshes handed over in the parts that a camera may see.
#pragma once

#include <vector>

#include "engine/render/dynamic_mesh.h"

namespace quenzo {

class Frustum;
class OcclusionMap;

// Cuts the triangles of `mesh` from `firstIndex` on into runs of neighbours that follow one another, and adds them to
// `mesh.runs`. A software renderer transforms, tests and sorts every triangle that it is handed, whether or not it
// shows: a map drawn whole from its middle hands over more triangles out of view than in it.
void GroupTriangleRuns(DynamicMesh& mesh, int firstIndex, int indexCount);

enum class RunsSeen { All, Some, None };

// The point that the matrix projects from, in the space that it takes points from, as (x, y, z, w), w being 0 for a
// parallel projection. A triangle drawn with the matrix turns anticlockwise on the screen exactly where the dot
// product of its plane, as in `DynamicMesh::planes`, with this is positive.
Vector4 ProjectionCentre(const Matrix4x4& localToClip);

// Of a draw of the triangles from `firstIndex` on: with Some, `seen` holds the indices of the runs that the frustum
// may see, in the mesh's order. A range that the runs do not cut exactly, or a mesh not grouped, is seen whole.
// Given `culled`, a projection centre (or its opposite), the triangles whose planes give a clearly positive product
// with it are left out as well: with the sign the way the device culls, they are the ones it would cull. Given
// `occlusion`, the runs that it hides when drawn with `localToClip` are left out too.
RunsSeen SeeRuns(const DynamicMesh& mesh, int firstIndex, int indexCount, const Frustum& frustum,
                 std::vector<uint32_t>& seen, const Vector4* culled = nullptr, const OcclusionMap* occlusion = nullptr,
                 const Matrix4x4* localToClip = nullptr);

}  // namespace quenzo
