#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Shows a muzzle flash for a moment, and replays the beams of other players.
class ShotFlash : public MonoBehaviour {
 public:
  static void Describe(Schema<ShotFlash>& schema);

  Ref<GameObject> flashObject;  // Its first child is the flash.
  float flashDuration = 0.2f;
};

}  // namespace quenzo
