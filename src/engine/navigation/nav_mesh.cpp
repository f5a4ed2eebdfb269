/*
 * Answers each question from the ground in use, fetched anew on each call, which may build it
 * first. Both results are cleared before anything can fail, so a caller never reads values left
 * from an earlier question.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace quenzo {

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  path = {};
  const auto ground = NavMeshSurface::CurrentGround();
  const auto start = ground ? ground->Locate(source, areaMask) : std::nullopt;
  const auto route = start ? ground->FindRoute(*start, target, areaMask) : std::nullopt;
  if (route) path = ground->ToPath(*route);
  return !path.corners.empty();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = {};
  const auto ground = NavMeshSurface::CurrentGround();
  const auto place = ground ? ground->Nearest(source, Vector3::one * maxDistance, areaMask) : std::nullopt;
  if (!place) return false;
  // The search reaches maxDistance along each axis, so a place offset by (1, 0, 1) can turn up for
  // a maxDistance of 1; it is 1.41 away and is refused here.
  const float distance = Vector3::Distance(source, place->position);
  if (distance <= maxDistance) hit = {place->position, distance, true};
  return hit.hit;
}

}  // namespace quenzo
