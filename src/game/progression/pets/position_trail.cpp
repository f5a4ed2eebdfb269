/*
 * Records a moving source's path as waypoints, at most one a sample, for a follower to step
 * through.
 */
#include "game/progression/pets/position_trail.h"

namespace quenzo {

QUENZO_REGISTER(PositionTrail);

void PositionTrail::Describe(Schema<PositionTrail>&) {}

// The first waypoint is taken at once, so Current is valid straight after a successful Begin. An
// empty source leaves the trail inactive.
void PositionTrail::Begin(Source newSource, float newSpacing, float newInterval) {
  source = nullptr;
  waypoints.clear();
  sampleTimer = 0;
  readIndex = 0;
  if (!newSource) {
    active = false;
    return;
  }
  source = std::move(newSource);
  spacing = newSpacing;
  interval = newInterval;
  waypoints.push_back(source());
  active = true;
}

void PositionTrail::Restart() {
  if (!active || !source) return;
  waypoints.clear();
  sampleTimer = 0;
  readIndex = 0;
  waypoints.push_back(source());
}

void PositionTrail::End() {
  waypoints.clear();
  active = false;
}

void PositionTrail::Sample(float deltaTime) {
  if (!active || !source) return;
  sampleTimer += deltaTime;
  if (sampleTimer < interval) return;
  // A long frame yields one sample, not several. With a spacing of 8 the squared distance must
  // reach 16, so the source must be 4 from the last waypoint.
  sampleTimer = 0;
  const Vector3 position = source();
  // Twice the spacing against the squared distance, as the followers were tuned to it.
  if (waypoints.empty() || (waypoints.back() - position).sqrMagnitude() >= 2 * spacing) waypoints.push_back(position);
}

}  // namespace quenzo
