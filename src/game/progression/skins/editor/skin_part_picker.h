#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Camera;

// Turns the skin editor's figure with sideways drags and, on a short tap on a body part, opens that part in the
// editor. It sits on the figure's turntable.
class SkinPartPicker : public ScriptBehaviour {
 public:
  static void Describe(Schema<SkinPartPicker>& schema);

  static constexpr float kDragThreshold = 2;  // Screen units a tap may move before it turns the figure.
  static constexpr float kDegreesPerUnit = 0.5f;

  // The object of the first collider under the screen point, or none.
  Ref<GameObject> PickAt(Vector2 position) const;
  static void Highlight(const Ref<GameObject>& part);
  static void Unhighlight(const Ref<GameObject>& part);
  void ResetTouch();

 private:
  void Start() override;
  void Update() override;

  Ref<Camera> viewCamera;
  float lastTouchX = 0;
  float lastTouchY = 0;
  bool touching = false;
  Ref<GameObject> pickedPart;
  float marginX = 100;
  float marginY = 120;
  Rect touchArea;
};

}  // namespace quenzo
