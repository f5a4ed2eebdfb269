#pragma once

#include "engine/art/shapes/blueprint.h"
#include "engine/base/ref.h"
#include "engine/render/image.h"

namespace quenzo {
class GameObject;
}

// Pictures of models and maps, drawn without a graphics device.
namespace quenzo::art {

struct Portrait {
  int width = 128;
  int height = 128;
  // Where the eye stands, in degrees: round from the front (+z) towards +x, and above the level.
  float yaw = 35;
  float pitch = 20;
  float roll = 0;  // anticlockwise
  float zoom = 1;  // 1 fills the picture
  bool outline = true;
};

// The meshes of the object and of its switched-on children, on a clear ground. The object may be dormant.
Image TakePortrait(const Ref<GameObject>& object, const Portrait& portrait);

// The baked mesh of a map from a viewpoint, under the blueprint's sky and fog.
Image TakeLandscape(const Ref<GameObject>& map, const Blueprint& blueprint, const Viewpoint& view, int width,
                    int height);

// The first `view` of the script, or else a view from above one corner.
Viewpoint MainView(const Blueprint& blueprint);

}  // namespace quenzo::art
