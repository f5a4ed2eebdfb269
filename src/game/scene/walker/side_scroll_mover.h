#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class CharacterController;
class TouchStick;

// Walks a character along x, for a side view: `moveStick` steers it, and a finger put on `jumpStick` jumps once, until
// it is lifted on the ground. In the air it takes a quarter of the steering. It starts at the object named
// kSpawnPointName when the scene has one.
class SideScrollMover : public ScriptBehaviour {
 public:
  static void Describe(Schema<SideScrollMover>& schema);

  static constexpr char kSpawnPointName[] = "SpawnPoint";

  // Puts the sticks away and stands still.
  void StopControls();

 private:
  void Start() override;
  void Update() override;

  Ref<TouchStick> moveStick;
  Ref<TouchStick> jumpStick;
  // Units a second.
  float forwardSpeed = 4;
  float backwardSpeed = 4;
  float jumpSpeed = 16;
  float airFactor = 0.25f;  // The share of the steering used in the air.
  Ref<Transform> ownTransform;
  Ref<CharacterController> body;
  Vector3 velocity;
  bool canJump = true;  // The jump stick was let go since the last jump.
};

}  // namespace quenzo
