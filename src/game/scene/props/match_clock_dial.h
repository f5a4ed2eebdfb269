#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Scenery that shows how far an online match has run, as a sun crossing the sky does.
class MatchClockDial : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchClockDial>& schema);

 private:
  void Update() override;

  // Degrees, by progress from 0 to 1.
  AnimationCurve tiltCurve;
  AnimationCurve spinCurve;
  Ref<Transform> faceToCamera;
  Ref<Transform> spinPart;
};

}  // namespace quenzo
