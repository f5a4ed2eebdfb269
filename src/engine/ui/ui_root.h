// The top of an interface: scales its children so that the screen is `manualHeight` units high, with the origin in
// the middle. It expects an orthographic camera of size 1.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIRoot : public MonoBehaviour {
 public:
  static constexpr int kReferenceHeight = 768;

  static void Describe(Schema<UIRoot>& schema);

  int manualHeight = kReferenceHeight;

  int activeHeight() const { return manualHeight; }
  // The screen in interface units.
  Vector2 viewSize() const;
  // Interface units for each screen pixel.
  float pixelSizeAdjustment() const;
  static float GetPixelSizeAdjustment(Ref<GameObject> object);

 private:
  void Awake() override;
  void Update() override;
  void ApplyScale();
};

}  // namespace quenzo
