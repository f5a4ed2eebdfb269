// What the event camera knows of one finger, from its landing to its lifting. Positions are screen pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quenzo {

class Camera;
class GameObject;
class Transform;
class UIScrollView;

struct UITouch {
  int id = 0;  // As the event camera reports it: the finger's own, or 1 while multi-touch is off.
  Vector2 pos;
  Vector2 delta;       // Since the last frame.
  Vector2 totalDelta;  // Since the press.
  float pressure = 0;
  float maxPressure = 1;

  Ref<GameObject> current;  // Under the finger now.
  Ref<GameObject> pressed;  // Under it when it landed.
  // The showing of the pressed control's area as the finger landed, and the count of showings then: a release pairs
  // with the press only on the control in the showing that it landed on.
  uint64_t pressedShowing = 0;
  uint64_t showingsAtPress = 0;
  Ref<Camera> pressedCam;
  Ref<UIScrollView> scrollView;  // The one that this finger moves.

  int fingerId = 0;
  bool isMouse = false;
  bool dragStarted = false;
  // Cleared when the finger strays or scrolls; a handler may clear it too, so that the release is no click.
  bool clicks = true;

  // Where the finger is on the plane of an object, in that object's space.
  Vector3 PointIn(Ref<GameObject> object) const;
};

// Where a ray meets the plane that a transform's x and y axes span, in world space.
std::optional<Vector3> PointOnPlane(const Ray& ray, Ref<Transform> transform);

}  // namespace quenzo
