#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns the movement of a look finger, or of the captured mouse, into turns of the local player's view: yaw on the
// body, pitch on the camera.
class LookFilter {
 public:
  virtual ~LookFilter() = default;

  Vector2 get_Delta() const { return delta; }
  void ResetDelta() { delta = Vector2::zero; }
  // Degrees = movement in pixels x sensitivity x 30 / screen width, so a swipe across the same share of any screen
  // turns as far. Pitch is not limited here.
  virtual void Apply(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, float dx, float dy,
                     float sensitivity);
  virtual void Reset() { ResetDelta(); }
  virtual void Tick() {}

 protected:
  Vector2 delta;
};

// Passes the movement on as it comes. The first movement after arming is limited, so that a finger landing far from
// where the last one lifted does not jerk the view.
class DirectLookFilter : public LookFilter {
 public:
  static constexpr float kMaxFirstDelta = 5;

  void set_ClampNext(bool clamp) { clampNext = clamp; }
  // Adds to the delta that the movement takes this frame.
  void Process(float dx, float dy);
  void Reset() override;
  // The movement gathered since the last call, which then starts again from nothing.
  Vector2 Consume();

 private:
  bool clampNext = false;
};

}  // namespace quenzo
