#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class CaptureFlag;
class Texture;

// A picture on the screen over a flag or its base, seen through walls. It hides by moving far off the screen.
class WorldMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<WorldMarker>& schema);

  void SetTexture(Ref<Texture> texture);

  Ref<Camera> viewCamera;
  Ref<Transform> target;
  Vector3 viewportPoint;
  Ref<Transform> cameraTransform;
  bool baseMarker = false;  // Over the flag's base rather than the flag.
  Ref<CaptureFlag> flag;    // Whose base it marks.

 private:
  void Update() override;
  void Hide();
};

}  // namespace quenzo
