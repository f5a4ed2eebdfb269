#pragma once

#include <optional>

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

// Follows one look finger itself and eases the view toward where the finger has dragged it, from the view as it was
// when the drag began. A finger must first leave a small dead zone; pitch stays within -65 and 80 degrees of the
// start.
class TrackedLookFilter : public LookFilter {
 public:
  static constexpr int kNoFinger = -100;
  static constexpr float kLowestPitch = -65;
  static constexpr float kHighestPitch = 80;

  TrackedLookFilter() = default;
  TrackedLookFilter(float deadZone, float angleScale, Vector2 axisFactor, float smoothTime)
      : deadZone(deadZone), angleScale(angleScale), axisFactor(axisFactor), smoothTime(smoothTime) {}

  // The touch controls start following the finger that touched the look area, at the point it touched.
  void SetTracking(bool on, int finger, Vector2 position);
  // Once a frame, before Apply.
  void Update();
  void Tick() override { Update(); }
  void Reset() override;
  void Apply(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, float dx, float dy,
             float sensitivity) override;

  bool get_Tracking() const { return tracking; }
  int get_FingerId() const { return fingerId; }
  bool get_MovedThisFrame() const { return movedThisFrame; }

 private:
  float deadZone = 4;        // Screen position units.
  float angleScale = 0.03f;  // Degrees per unit per unit of sensitivity.
  Vector2 axisFactor{1, 0.8f};
  float smoothTime = 0.05f;

  bool tracking = false;
  int fingerId = kNoFinger;
  Vector2 startPosition;
  Vector2 previousPosition;
  Vector2 currentPosition;
  bool movedThisFrame = false;
  bool dragStarted = false;
  Quaternion startPitchRotation = Quaternion::identity;
  Quaternion startYawRotation = Quaternion::identity;
  std::optional<Vector2> currentAngles;  // x pitch, y yaw, from the start rotations.
  Vector2 angleVelocity;
  std::optional<Vector2> targetAngles;
};

// Puts its first child away when it starts, and keeps it at hand.
class HideFirstChildOnStart : public ScriptBehaviour {
 public:
  Ref<GameObject> get_Child() const { return child; }

 private:
  void Start() override;

  Ref<GameObject> child;
};

}  // namespace quenzo
