#include "engine/navigation/ground.h"

#include <array>
#include <cmath>

#include "engine/base/errors.h"

namespace quenzo::navigation {
namespace {

constexpr int kSearchNodes = 8192;
constexpr int kMostCorners = 256;
// Tried in turn, so that the floor underfoot wins over the storey above.
constexpr Vector3 kCloseReach{0.75f, 1.5f, 0.75f};
constexpr Vector3 kWideReach{3, 3, 3};
// A target in mid-jump still has a place.
constexpr float kDropHeight = 12;

}  // namespace

Ground::Ground(unsigned char* data, int size) {
  if (dtStatusFailed(mesh_.init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(query_.init(&mesh_, kSearchNodes))) {
    throw InvalidOperation("The walkable ground could not be set up");
  }
}

dtQueryFilter Ground::Filter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
  return filter;
}

std::optional<Place> Ground::Locate(Vector3 position, int areaMask) const {
  // A point held above the floor, such as a body's middle, belongs to the floor beneath it, not to a ledge or a
  // roof beside it that happens to be nearer: the search first looks only downwards from the point.
  const Vector3 below{kCloseReach.x, kCloseReach.y / 2, kCloseReach.z};
  if (const auto place = Nearest(position + Vector3::down * below.y, below, areaMask)) return place;
  if (const auto place = Nearest(position, kCloseReach, areaMask)) return place;
  for (float drop = 2 * kCloseReach.y; drop <= kDropHeight; drop += 2 * kCloseReach.y) {
    if (const auto place = Nearest(position + Vector3::down * drop, kCloseReach, areaMask)) return place;
  }
  return Nearest(position, kWideReach, areaMask);
}

std::optional<Place> Ground::Nearest(Vector3 position, Vector3 reach, int areaMask) const {
  if (!std::isfinite(position.sqrMagnitude())) return {};
  const dtQueryFilter filter = Filter(areaMask & ~NavMesh::JumpArea);
  Place place;
  query_.findNearestPoly(&position.x, &reach.x, &filter, &place.polygon, &place.position.x);
  if (place.polygon == 0) return {};
  // The search is by polygon bounds, which can reach much further than the polygon.
  if (Vector3::Distance(position, place.position) > reach.magnitude()) return {};
  return place;
}

std::optional<Route> Ground::FindRoute(const Place& from, Vector3 target, int areaMask) const {
  const auto to = Locate(target, areaMask);
  if (!to) return {};

  const dtQueryFilter filter = Filter(areaMask);
  std::array<dtPolyRef, kLongestRoute> polygons;
  int count = 0;
  query_.findPath(from.polygon, to->polygon, &from.position.x, &to->position.x, &filter, polygons.data(), &count,
                  kLongestRoute - 1);
  // A route that falls short must not end halfway along a link.
  while (count > 0 && mesh_.getOffMeshConnectionByRef(polygons[count - 1])) {
    --count;
  }
  if (count == 0) return {};

  Route route{{polygons.begin(), polygons.begin() + count}, from.position, to->position};
  route.complete = route.polygons.back() == to->polygon;
  if (!route.complete) query_.closestPointOnPoly(route.polygons.back(), &to->position.x, &route.end.x, nullptr);
  return route;
}

NavMeshPath Ground::ToPath(const Route& route) const {
  NavMeshPath path;
  path.corners.resize(kMostCorners);
  int count = 0;
  query_.findStraightPath(&route.start.x, &route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()),
                          &path.corners.front().x, nullptr, nullptr, &count, kMostCorners);
  path.corners.resize(count);
  if (count > 0) path.status = route.complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return path;
}

}  // namespace quenzo::navigation
