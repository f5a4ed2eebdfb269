#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps two objects near the screen edge on the side of the movement stick: the left edge while the buttons are on the
// right, the right edge while the player has them mirrored. Only their x is moved, in the units of a screen 768 high,
// from its centre.
class LayoutSideEdgePlacer : public ScriptBehaviour {
 public:
  static constexpr float kEdgeInset = 30;

  static void Describe(Schema<LayoutSideEdgePlacer>& schema);

  // The x of both objects for a screen of this size.
  static float EdgeX(bool standardSide, int screenWidth, int screenHeight);

  void Place();
  void Refresh() { Place(); }

  Ref<Transform> rowTarget;
  Ref<Transform> toggleTarget;

 private:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnLayoutSideChanged();

  int placedWidth = 0;  // The screen that the objects were placed for.
  int placedHeight = 0;
};

}  // namespace quenzo
