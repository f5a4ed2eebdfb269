// Where one agent stands on the ground, and the polygons between it and its goal. Private to this module.
#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include <memory>

#include "engine/navigation/ground.h"
#include "engine/navigation/off_mesh_link.h"

namespace quenzo::navigation {

class Corridor {
 public:
  // The next point to make for.
  struct Waypoint {
    Vector3 position;
    bool isGoal = false;
    dtPolyRef link = 0;  // The link that starts there, if any.
  };

  Corridor(std::shared_ptr<Ground> ground, const Place& place);

  const std::shared_ptr<Ground>& ground() const { return ground_; }
  Vector3 position() const { return ToVector(corridor_.getPos()); }
  Vector3 goal() const { return ToVector(corridor_.getTarget()); }

  bool PlanTo(Vector3 target, int areaMask);
  void ClearPlan();
  NavMeshPath Path() const;
  Waypoint NextWaypoint();

  // Slides over the ground as near to `target` as it allows.
  void MoveTo(Vector3 target);

  // Puts the corridor at the far end of the link at once; it is the agent that takes time to follow.
  OffMeshLinkData EnterLink(dtPolyRef link);

 private:
  std::shared_ptr<Ground> ground_;
  dtPathCorridor corridor_;
  bool complete_ = true;
};

}  // namespace quenzo::navigation
