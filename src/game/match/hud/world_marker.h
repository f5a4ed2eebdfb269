#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class CaptureFlag;
class Texture;

// A picture on the screen over a flag or its base.
class WorldMarker : public MonoBehaviour {
 public:
  void SetTexture(Ref<Texture> texture);
  Ref<Transform> target;
  bool baseMarker = false;
  Ref<CaptureFlag> flag;
};

}  // namespace quenzo
