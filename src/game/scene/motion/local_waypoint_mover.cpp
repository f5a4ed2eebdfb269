/*
 * Update heads for the current waypoint with a velocity that bends gradually, and moves on to the
 * next when close. Awake ties ResetToStart to the target's Burst.
 */
#include "game/scene/motion/local_waypoint_mover.h"

#include "game/match/player_parts/practice_target.h"

namespace quenzo {
namespace {

constexpr float kArrivalDistance = 1;

}  // namespace

QUENZO_REGISTER(LocalWaypointMover);

void LocalWaypointMover::Describe(Schema<LocalWaypointMover>& schema) {
  schema.Field("waypoints", &LocalWaypointMover::waypoints)
      .Field("speed", &LocalWaypointMover::speed)
      .Field("turnRate", &LocalWaypointMover::turnRate);
}

void LocalWaypointMover::Awake() {
  // Waypoints are measured from here, so this is taken before the object first moves.
  startLocalPosition = transform()->localPosition();
  target = GetComponent<PracticeTarget>();
  if (target) target->Burst.Add(this, &LocalWaypointMover::ResetToStart);
}

void LocalWaypointMover::ResetToStart() {
  transform()->set_localPosition(startLocalPosition);
  velocity = Vector3::zero;
  waypointIndex = 0;
}

void LocalWaypointMover::Update() {
  if (waypoints.empty() || (target && target->isDown)) return;
  const Vector3 ahead = startLocalPosition + waypoints[waypointIndex] - transform()->localPosition();
  if (ahead.magnitude() <= kArrivalDistance) {
    // After the last point comes the first: with three, index 2 leads to 0.
    waypointIndex = (waypointIndex + 1) % waypoints.size();
    return;
  }
  // The velocity is a direction of length 1 at most, which speed scales; at turnRate 1 it takes a
  // second to build up from rest.
  velocity = Vector3::MoveTowards(velocity, ahead.normalized(), turnRate * Time::deltaTime());
  transform()->set_localPosition(transform()->localPosition() + velocity * speed * Time::deltaTime());
}

}  // namespace quenzo
