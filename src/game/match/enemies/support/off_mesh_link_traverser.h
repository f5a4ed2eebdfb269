#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NavMeshAgent;

QUENZO_ENUM(LinkCrossingMode, Instant = 0, AtAgentSpeed = 1, Arc = 2, Curve = 3);

// Crosses the off-mesh links of its agent by hand, a jump or a drop at a time, and then completes each on the agent:
// at once, in a straight line at the agent's speed, or along a line lifted by an arc or by a curve over a set time.
class OffMeshLinkTraverser : public ScriptBehaviour {
 public:
  static void Describe(Schema<OffMeshLinkTraverser>& schema);

  // The lift of an arc of that height at normalised time t: 0 at both ends, the height halfway.
  static float ArcLift(float t, float height) { return (t - t * t) * (height * 4); }

  LinkCrossingMode crossingMode = LinkCrossingMode::Arc;
  float crossingDuration = 0.5f;  // Seconds.
  float arcHeight = 2;
  AnimationCurve heightCurve;

 private:
  void Start() override;
  Routine Supervise();
  Routine CrossAtAgentSpeed(Ref<NavMeshAgent> agent);
  Routine CrossLifted(Ref<NavMeshAgent> agent, bool arc, float height, float duration);
  static Vector3 EndOf(const Ref<NavMeshAgent>& agent);
};

}  // namespace quenzo
