// Makes its object take taps, and so keeps them from whatever lies beneath: the interface's collider. The area is
// the object's widget or panel, else the first widget under it. Controls add one themselves; content adds one to a
// window and its shade, or beside a script that handles OnClick or OnPress. Disable it to let taps through.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

class UIRect;

class UIHitArea : public ScriptBehaviour {
 public:
  // Where a ray met an area. Of two hits, the one with the greater order is in front.
  struct Hit {
    Vector3 point;
    int order = 0;
  };

  static void Describe(Schema<UIHitArea>& schema);

  // The object's area, added if it has none yet.
  static Ref<UIHitArea> Of(Ref<GameObject> object);
  // The enabled areas on active objects.
  static const std::vector<Ref<UIHitArea>>& All();
  // Each time an area is enabled (its object shown, or shown again) it is given the next number of this count: the
  // areas shown since a moment are those whose showing is above the count that it had then.
  static uint64_t LastShowing() { return showings; }

  // Nothing when the ray misses, or meets a part that is clipped away or fully transparent.
  std::optional<Hit> Raycast(const Ray& ray) const;
  // Where the ray meets the area of this shape, whatever its alpha and its panels' clipping.
  std::optional<Vector3> Meet(const Ray& ray, const Ref<UIRect>& shape) const;
  // The world point at a share of the area's width and height; (0.5, 0.5) is its middle.
  Vector3 WorldPoint(Vector2 share) const;
  // The rectangle or panel that gives the area its size: the object's widget, else the first rectangle under it.
  Ref<UIRect> Shape() const;

  // When not zero, the area is this size around `center`, whatever the widget's.
  Vector2 size;
  Vector2 center;
  // Units added on every side, to make a small control easier to hit.
  float padding = 0;
  // A drag that starts here does not move the scroll view around it.
  bool keepsDrags = false;

  // The number of this area's showing: raised each time it is enabled, but for an area switched off and on again
  // within one frame, which no picture showed without it. Zero before the first.
  uint64_t showing() const { return showing_; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  // In the object's own space.
  Rect AreaOf(Ref<UIRect> shape) const;
  // False only where the world point lies clearly outside the area, of the object's own space.
  bool MayHold(const Rect& area, Vector3 worldPoint) const;

  static inline uint64_t showings = 0;
  uint64_t showing_ = 0;
  int hiddenInFrame = -1;
};

}  // namespace quenzo
