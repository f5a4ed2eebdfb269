// Keeps its object at a side or corner of the screen. For code that switches the side; content says `anchor:` on a
// widget instead.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

QUENZO_ENUM(UIAnchorSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);

class UIAnchor : public ScriptBehaviour {
 public:
  using Side = UIAnchorSide;

  static void Describe(Schema<UIAnchor>& schema);

  Side side = Side::Center;
  // Rightwards and upwards: a share of the screen, and interface units.
  Vector2 relativeOffset;
  Vector2 pixelOffset;

 private:
  void Start() override;
  void LateUpdate() override;
  void Place();

  std::optional<Vector2> placedAt_;
};

}  // namespace quenzo
