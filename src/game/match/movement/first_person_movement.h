#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class CharacterController;
class NetworkView;
class PlayerAppearance;
class PlayerController;

// Walks, jumps and looks for the local player, from the stick and the look area of the touch controls (which the
// keyboard and mouse feed too). It sits on the body's root; copies of other players return at once.
class FirstPersonMovement : public ScriptBehaviour {
 public:
  static constexpr float kPitchLimit = 85;  // Degrees up or down.
  // On ice the walk follows the stick by this share a second, so the body slides on.
  static constexpr float kIceGrip = 1.5f;
  static constexpr float kLiftSpeed = 25;  // Metres a second upward, while something lifts the player.
  // Metres a second toward the point this far ahead of a player who drags others.
  static constexpr float kDragSpeed = 5;
  static constexpr float kDragReach = 1.2f;

  static void Describe(Schema<FirstPersonMovement>& schema);

  static bool get_IsJumping();
  static void set_IsJumping(bool jumping);

  void ApplyLookInput(float x, float y);
  // Puts the stick and the touch controls away for good.
  void HideControlsAndStop();
  void LoadInvertLook();
  // Metres a second upward that a jump in the air starts at: a little more than a jump from the ground.
  float AirJumpSpeed() const;

  float gravityMultiplier = 1;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsLocal() const;
  void Jump(bool flies);
  void AddPulls();
  void Move();
  void RequestAnimation();
  Routine ArmAirJump();

  Ref<Transform> pitchTarget;  // The camera.
  Ref<GameObject> playerObject;
  float forwardSpeed = 4;
  float backwardSpeed = 1;
  float sidewaysSpeed = 1;
  float jumpSpeed = 4.5f;

  Ref<Transform> yawTransform;
  Ref<CharacterController> controller;
  Ref<PlayerController> player;
  Ref<PlayerAppearance> appearance;  // Tells of ice and belts underfoot.
  Vector3 velocity;
  Vector3 groundVelocity;  // The last frame's walk, in metres a second, which ice keeps going.
  Vector3 moveDelta;
  float animationTimer = 0;
  bool invertLook = false;
  bool airJumpArmed = true;
  bool airJumpUsed = false;
  bool airJumpArmPending = false;  // A hard press jumped; the jump in the air arms when the press ends.
  bool isMultiplayer = false;
  // Whose body this is, asked in every frame: found once, and looked for again only while there is none.
  mutable Ref<NetworkView> networkView;
};

}  // namespace quenzo
