// The baked walkable ground and the searches over it. Private to this module.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"

namespace quenzo::navigation {

inline Vector3 ToVector(const float* xyz) {
  return {xyz[0], xyz[1], xyz[2]};
}

// A point on the ground and the polygon it lies in.
struct Place {
  dtPolyRef polygon = 0;
  Vector3 position;
};

struct Route {
  std::vector<dtPolyRef> polygons;
  Vector3 start;
  Vector3 end;
  bool complete = false;
};

class Ground {
 public:
  static constexpr int kLongestRoute = 1024;  // Polygons.

  // Takes over data from dtCreateNavMeshData.
  Ground(unsigned char* data, int size);

  static dtQueryFilter Filter(int areaMask);

  // Where a walker at `position` belongs: the nearest ground, or failing that, ground some way below.
  std::optional<Place> Locate(Vector3 position, int areaMask) const;
  std::optional<Place> Nearest(Vector3 position, Vector3 reach, int areaMask) const;

  std::optional<Route> FindRoute(const Place& from, Vector3 target, int areaMask) const;
  NavMeshPath ToPath(const Route& route) const;

  dtNavMeshQuery* query() { return &query_; }

 private:
  dtNavMesh mesh_;
  dtNavMeshQuery query_;
};

}  // namespace quenzo::navigation
