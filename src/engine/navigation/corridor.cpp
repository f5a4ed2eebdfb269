/*
 * Keeps an agent's position, its goal and the polygons between them in Detour's dtPathCorridor, on
 * top of Ground's searches. PlanTo lays the polygons, NextWaypoint reads the next corner from
 * them, and MoveTo or EnterLink advances the position.
 */
#include "engine/navigation/corridor.h"

namespace quenzo::navigation {
namespace {

constexpr int kCornersAhead = 4;
constexpr float kShortcutRange = 12;

}  // namespace

Corridor::Corridor(std::shared_ptr<Ground> ground, const Place& place) : ground_(std::move(ground)) {
  corridor_.init(Ground::kLongestRoute);
  corridor_.reset(place.polygon, &place.position.x);
}

bool Corridor::PlanTo(Vector3 target, int areaMask) {
  const auto route = ground_->FindRoute({corridor_.getFirstPoly(), position()}, target, areaMask);
  // Without a route the earlier plan and its complete_ stay as they were.
  if (!route) return false;
  corridor_.setCorridor(&route->end.x, route->polygons.data(), static_cast<int>(route->polygons.size()));
  complete_ = route->complete;
  return true;
}

void Corridor::ClearPlan() {
  const Vector3 here = position();
  corridor_.reset(corridor_.getFirstPoly(), &here.x);
}

NavMeshPath Corridor::Path() const {
  const dtPolyRef* first = corridor_.getPath();
  return ground_->ToPath({{first, first + corridor_.getPathCount()}, position(), goal(), complete_});
}

Corridor::Waypoint Corridor::NextWaypoint() {
  const dtQueryFilter filter = Ground::Filter(NavMesh::AllAreas);
  Vector3 corners[kCornersAhead];
  unsigned char flags[kCornersAhead];
  dtPolyRef polygons[kCornersAhead];
  const auto findCorners = [&] {
    return corridor_.findCorners(&corners[0].x, flags, polygons, kCornersAhead, ground_->query(), &filter);
  };

  int count = findCorners();
  // The search goes by polygon edges, so it sometimes bends where the way is clear.
  if (count > 1 && std::abs(corners[1].y - position().y) < 1) {
    // Tried only when the second corner is less than 1 above or below, and the corners are read
    // again because the shortcut may drop polygons.
    corridor_.optimizePathVisibility(&corners[1].x, kShortcutRange, ground_->query(), &filter);
    count = findCorners();
  }
  if (count == 0) return {.position = goal(), .isGoal = true};
  // polygons[0] is the polygon entered at the first corner, which is the link itself when a link
  // starts there.
  const bool startsLink = (flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
  return {corners[0], (flags[0] & DT_STRAIGHTPATH_END) != 0, startsLink ? polygons[0] : 0};
}

void Corridor::MoveTo(Vector3 target) {
  // Links carry JumpArea instead, so sliding cannot cross one; that takes EnterLink.
  const dtQueryFilter filter = Ground::Filter(NavMesh::WalkableArea);
  corridor_.movePosition(&target.x, ground_->query(), &filter);
}

OffMeshLinkData Corridor::EnterLink(dtPolyRef link) {
  OffMeshLinkData data;
  dtPolyRef passed[2];
  data.valid = corridor_.moveOverOffmeshConnection(link, passed, &data.startPos.x, &data.endPos.x, ground_->query());
  return data;
}

}  // namespace quenzo::navigation
