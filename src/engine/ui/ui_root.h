// The top of an interface: scales its children so that the screen is `manualHeight` units high, with the origin in
// the middle; a screen narrower than 4:3 is as many units wide as a 4:3 one, and so higher. It expects an orthographic
// camera of size 1.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIRoot : public ScriptBehaviour {
 public:
  static constexpr int kReferenceHeight = 768;

  static void Describe(Schema<UIRoot>& schema);

  // A screen is shown at least this many units wide, where it is `kReferenceHeight` units high.
  static constexpr int kLeastWidth = 1024;

  // How many units high an interface laid out `reference` units high is on a screen of that many pixels.
  static float UnitsHigh(int screenWidth, int screenHeight, float reference = kReferenceHeight);
  // The same, of the game's own screen.
  static float UnitsHigh();

  int manualHeight = kReferenceHeight;

  float activeHeight() const;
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
