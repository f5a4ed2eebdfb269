#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Components that keep their object in step with another.

// Takes over a transform's rotation and, if asked, its position with an offset in its space.
class TransformFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<TransformFollower>& schema);

 private:
  void LateUpdate() override;

  Ref<Transform> source;
  bool followPosition = false;
  Vector3 offset;
};

// Repeats a target's local movement.
class LocalOffsetFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalOffsetFollower>& schema);

 private:
  void Start() override { offset = transform()->localPosition() - target->localPosition(); }
  void Update() override { transform()->set_localPosition(target->localPosition() + offset); }

  Ref<Transform> target;
  Vector3 offset;
};

// Trails a target in x and y, as the camera of a side view does.
class PlanarFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlanarFollower>& schema);

 private:
  void Update() override;

  Ref<Transform> target;
  float smoothTime = 0.3f;
  Vector2 followSpeed;
};

// Stays behind and above a target, easing its turn and height.
class SmoothFollowCamera : public ScriptBehaviour {
 public:
  static void Describe(Schema<SmoothFollowCamera>& schema);

 private:
  void LateUpdate() override;

  Ref<Transform> target;
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;
};

// Faces the way the match's camera does, or the opposite way.
class CameraRotationCopier : public ScriptBehaviour {
 public:
  static void Describe(Schema<CameraRotationCopier>& schema);

 private:
  void Update() override;

  bool flip = false;
};

// Rolls by half of a target's pitch, as the marks of a scope do.
class TiltFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<TiltFollower>& schema);

 private:
  void OnEnable() override { angle = 0; }
  void Update() override;

  Ref<Transform> target;
  float angle = 0;
};

}  // namespace quenzo
