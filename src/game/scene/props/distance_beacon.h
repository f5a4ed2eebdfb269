#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A column of light over a moving target, which faces the camera and keeps its apparent height.
class DistanceBeacon : public ScriptBehaviour {
 public:
  static void Describe(Schema<DistanceBeacon>& schema);

 private:
  void Start() override { Invoke(&DistanceBeacon::Measure, 1); }
  void Update() override;
  void Measure();
  float Opacity(float cameraHeight);

  Ref<Transform> target;
  float hoverHeight = 0;
  float stretchExponent = 1;
  float startDistance = 0;
  Vector3 baseScale;
  float fadeLevel = 1;
};

}  // namespace quenzo
