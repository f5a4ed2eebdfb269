#pragma once

#include "engine/scene/scene.h"

namespace quenzo::scene {

class CharacterMover;

// Keeps a view (the main camera unless told otherwise) behind and above the walker it sits on: it turns after the
// walker's heading, quickly while the snap button is held, follows its height but not the small rises of a jump, and
// tilts down when the walker would stand too high on the screen. Not the camera of a match's player: that is
// quenzo::FollowCamera.
class FollowCamera : public ScriptBehaviour {
 public:
  static void Describe(Schema<FollowCamera>& schema);

  // The right mouse button turns the view round to the heading.
  static constexpr int kSnapButton = 1;

  void Follow();
  // Puts the view where it would come to rest, at once.
  void JumpCut();
  void AimAt(Vector3 centre, Vector3 head);
  // Not the shorter way round: 350 and 10 are 340 apart.
  static float AngleGap(float a, float b);
  Vector3 GetBodyCenter() const { return bodyCenter; }
  void DrawDebugLine() const;

 private:
  void Awake() override;
  void LateUpdate() override { Follow(); }

  Ref<Transform> viewTransform;
  Ref<Transform> followed;
  float followDistance = 7;
  float followHeight = 3;
  float turnSmoothTime = 0.3f;
  float turnMaxSpeed = 15;  // degrees a second
  float heightSmoothTime = 0.3f;
  float snapSmoothTime = 0.2f;
  float snapMaxTurnSpeed = 720;
  float headScreenLimit = 0.75f;  // The highest the body's centre may show, from 0 at the bottom to 1.
  float lookLockDelay = 0.2f;
  Vector3 headPoint;   // From `followed` to the top of its collider.
  Vector3 bodyCenter;  // From `followed` to the middle of its collider.
  float heightSpeed = 0;
  float turnSpeed = 0;
  bool snapping = false;
  Ref<CharacterMover> mover;
  float wantedHeight = 100000;
};

}  // namespace quenzo::scene
