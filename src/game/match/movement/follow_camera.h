#pragma once

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class Renderer;

// An orbit camera that follows a target from behind and above: it eases its angles and its distance, comes closer
// where a wall stands between, and fades the character it is close to. The overview rig follows a killer with it.
class FollowCamera : public ScriptBehaviour {
 public:
  static void Describe(Schema<FollowCamera>& schema);

  static constexpr float kPitchLimit = 89.5f;
  static constexpr float kStartPitch = 15;
  static constexpr float kOrbitBelow = 2;  // Closer than this the camera orbits by itself.
  static constexpr float kPushRange = 4;   // Closer than this a wall pushes the camera off.
  static constexpr float kLookDownDegrees = 2;
  // The near plane's distance while the camera stands close in front of a wall.
  static constexpr float kNearClipAtWall = 0.05f;
  // A wall nearer the target than this share of the least distance turns the camera to an open side.
  static constexpr float kSqueezedShare = 0.9f;

  static inline Ref<FollowCamera> instance;
  static inline Ref<Camera> camera;
  // The view's half angle in radians and the half size of the near plane's rectangle.
  static inline float halfFieldOfView = 0;
  static inline float aspect = 1;
  static inline float nearHalfHeight = 0;
  static inline float nearHalfWidth = 0;
  // The character whose renderer fades out as the camera comes close.
  static inline Ref<Renderer> character;

  // Puts the camera behind what it follows, as the target turns.
  void AlignYawToTarget();
  // The point the camera stands at for a distance.
  Vector3 CameraPointAt(float atDistance) const;
  // How far along the view line from the target the nearest wall stands, or -1.
  float WallDistance(Vector3 point, Vector3& normal) const;

  Ref<Transform> target;
  float distance = 5;
  float minDistance = 1;
  float maxDistance = 30;
  float angleSmoothTime = 0.08f;
  float distanceSmoothTime = 0.7f;
  float pivotHeight = 1;
  float fadeNear = 0.8f;
  float fadeFar = 1.8f;
  float autoOrbitSpeed = 180;  // Degrees a second.
  Vector3 cameraPoint;
  float desiredDistance = 5;
  float pushFactor = 1;
  float smoothedDistance = 0;
  float yaw = 0;
  float yawOffset = 0;
  float smoothedYaw = 0;
  float yawVelocity = 0;
  float pitch = kStartPitch;
  float smoothedPitch = 0;
  float pitchVelocity = 0;
  float minPitch = -kPitchLimit;
  float maxPitch = kPitchLimit;
  bool viewBlocked = false;
  bool closeToWall = false;
  float defaultNearClip = 0.3f;
  LayerMask collisionMask = 1;

 private:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void UpdateAngles();
  void UpdateDistance();
  void KeepInFrontOfWalls();
  // Turns the view round its target to the nearest side where it stands clear of walls at its least distance.
  void TurnToOpenSide(float reach);
  void FadeCharacter() const;
  Ref<Camera> OwnCamera() const;

  Ref<Transform> lastTarget;
  float distanceVelocity = 0;
  bool squeezed = false;
};

// Game-wide switches of the follow camera: a lock on its own motion, and turns of its yaw.
class FollowCameraControl {
 public:
  static bool get_Locked() { return locked; }
  static void SetLocked(bool value) { locked = value; }
  static void Unlock() { locked = false; }
  // Unlocks, and puts the camera back behind its target at its first pitch.
  static void UnlockAndReset();
  static void ResetView();
  static void AddYaw(float degrees);

 private:
  static inline bool locked = false;
};

// Keeps this object's turn about one axis within limits of its rotation at the start.
class RotationLimit : public ScriptBehaviour {
 public:
  static void Describe(Schema<RotationLimit>& schema);

  int axis = 0;  // 0 x, 1 y, 2 z.
  float minAngle = -45;
  float maxAngle = 45;

 private:
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> cachedTransform;
  Quaternion startRotation = Quaternion::identity;
  Vector3 axisVector;
};

// Turns another object as this one turns.
class RotationCopy : public ScriptBehaviour {
 public:
  static void Describe(Schema<RotationCopy>& schema);

  Ref<GameObject> follower;

 private:
  void LateUpdate() override;
};

}  // namespace quenzo
