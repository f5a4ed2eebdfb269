#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps a text over a player's head turned towards whoever looks. With a `steadyDistance` the text also keeps the size
// on the screen that it has at that distance: nearer it shrinks in the world, so that a name a step away does not
// swell across the view, and farther it grows, up to `farthestGrowth` times, so that it stays readable.
class FaceViewer : public ScriptBehaviour {
 public:
  static void Describe(Schema<FaceViewer>& schema);

  float steadyDistance = 0;  // 0: the text keeps its size in the world.
  float farthestGrowth = 1;
  float nearestShrink = 0.1f;  // Never smaller than this share of its own size.

 private:
  void Awake() override;
  void LateUpdate() override;

  Vector3 ownScale = Vector3::one;
};

}  // namespace quenzo
