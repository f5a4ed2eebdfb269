#pragma once

#include <functional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Where a moving thing has been, so that a follower can fly the same way rather than cut corners: it samples a source
// at an interval and keeps a waypoint whenever the source has moved far enough from the last one. The follower reads
// them in order.
class PositionTrail : public ScriptBehaviour {
 public:
  using Source = std::function<Vector3()>;

  static void Describe(Schema<PositionTrail>& schema);

  void Begin(Source newSource, float newSpacing, float newInterval);
  // Drops the old waypoints and starts again from where the source is; nothing while inactive.
  void Restart();
  void End();
  bool HasNext() const { return readIndex < std::ssize(waypoints) - 1; }
  Vector3 Current() const { return waypoints.at(readIndex); }
  // Only while HasNext.
  Vector3 Next() { return waypoints.at(++readIndex); }

  float get_Spacing() const { return spacing; }
  void set_Spacing(float value) { spacing = value; }
  float get_Interval() const { return interval; }
  void set_Interval(float value) { interval = value; }
  bool get_Active() const { return active; }
  void set_Active(bool value) { active = value; }
  const Source& get_Source() const { return source; }
  void set_Source(Source value) { source = std::move(value); }
  const std::vector<Vector3>& get_Waypoints() const { return waypoints; }

  // One frame's sampling.
  void Sample(float deltaTime);

 private:
  void Update() override { Sample(Time::deltaTime()); }

  std::vector<Vector3> waypoints;
  float sampleTimer = 0;
  int readIndex = 0;
  float spacing = 0;   // A new waypoint needs a squared distance of twice this.
  float interval = 0;  // Seconds between samples.
  bool active = false;
  Source source;
};

}  // namespace quenzo
