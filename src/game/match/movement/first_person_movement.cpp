/*
 * Turns the local player's touch input into one controller move a frame. Update builds the walk in
 * moveDelta in metres a second, adds the vertical velocity, gravity and other players' pulls,
 * scales the sum by the frame time and leaves it to Move, which spends and clears it before
 * applying the look. Between frames, velocity carries the rise or fall and groundVelocity the walk
 * that ice prolongs. Jumps run through a ground branch and an air branch that share the airJump
 * flags, so the order of steps within Update matters.
 */
#include "game/match/movement/first_person_movement.h"

#include "engine/device/player_prefs.h"
#include "engine/net/network_view.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/movement_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/match_timer.h"
#include "game/match/movement/follow_camera.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"
#include "game/menus/settings/settings_window.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(FirstPersonMovement);

namespace {

constexpr float kAirJumpArmSeconds = 0.25f;
constexpr float kAnimationPeriod = 0.5f;
constexpr float kAimingLookFactor = 0.2f;
// A player who jumps unasked in the training needs no reminder of the lesson for now.
constexpr float kNoReminder = 1000;

// Holds for as long as the training reports itself running, whatever the stage; callers compare
// taughtStage themselves.
bool InFirstTrainingStep() {
  return TrainingState::get_IsTrainingRunning();
}

}  // namespace

void FirstPersonMovement::Describe(Schema<FirstPersonMovement>& schema) {
  schema.Required("pitchTarget", &FirstPersonMovement::pitchTarget)
      .Required("playerObject", &FirstPersonMovement::playerObject)
      .Field("forwardSpeed", &FirstPersonMovement::forwardSpeed)
      .Field("backwardSpeed", &FirstPersonMovement::backwardSpeed)
      .Field("sidewaysSpeed", &FirstPersonMovement::sidewaysSpeed)
      .Field("jumpSpeed", &FirstPersonMovement::jumpSpeed)
      .Field("gravityMultiplier", &FirstPersonMovement::gravityMultiplier);
}

// The flag lives in the global definitions, where quests and the death handling read it.
bool FirstPersonMovement::get_IsJumping() {
  return LocalPlayerFlags::Current().localJumping;
}

void FirstPersonMovement::set_IsJumping(bool jumping) {
  LocalPlayerFlags::Current().localJumping = jumping;
}

void FirstPersonMovement::Awake() {
  // Set in Awake because IsLocal, which Start already calls, depends on it.
  isMultiplayer = MatchNetworkPlayer::IsMultiplayer();
}

void FirstPersonMovement::Start() {
  yawTransform = transform();
  controller = GetComponent<CharacterController>();
  player = playerObject->GetComponent<PlayerController>();
  appearance = GetComponent<PlayerAppearance>();
  if (!IsLocal()) return;
  // The saved choice is read once here, and the event repeats the read when the option changes.
  LoadInvertLook();
  SettingsWindow::LookOptionChanged.Add(this, &FirstPersonMovement::LoadInvertLook);
}

void FirstPersonMovement::OnDestroy() {
  SettingsWindow::LookOptionChanged.Remove(this, &FirstPersonMovement::LoadInvertLook);
}

// Outside multiplayer the body is always local. In multiplayer a body without a view counts as
// local too, until a view is found.
bool FirstPersonMovement::IsLocal() const {
  if (!isMultiplayer) return true;
  if (!networkView) networkView = GetComponent<NetworkView>();
  return !networkView || networkView->isMine();
}

void FirstPersonMovement::LoadInvertLook() {
  invertLook = PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey, 0) == 1;
}

float FirstPersonMovement::AirJumpSpeed() const {
  return jumpSpeed * EquippedItems::GetJumpMultiplier() * MovementRules::Get().airJumpFactor;
}

void FirstPersonMovement::HideControlsAndStop() {
  // The controls are shared through static references, so a copy of another player must not hide
  // them; it only switches itself off.
  if (IsLocal()) {
    if (const Ref<TouchJoystick>& stick = TouchControlRoot::padControl)
      stick->transform()->parent()->gameObject()->SetActive(false);
    if (const Ref<TouchControls>& controls = TouchControlRoot::touchControls) controls->gameObject()->SetActive(false);
  }
  set_enabled(false);
}

void FirstPersonMovement::Update() {
  if (!IsLocal() || !player || player->get_IsDead()) return;
  const Ref<TouchJoystick>& stick = TouchControlRoot::padControl;
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  // Move uses the controls without a check of its own, so a frame that lacks them has to end here.
  if (!stick || !controls) return;
  const Ref<TouchButton>& aim = TouchControlRoot::blockSource;
  // Back on the ground, a blast no longer counts as having thrown the player up.
  if (player->thrownByBlast && controller->isGrounded()) player->thrownByBlast = false;

  Vector2 stickValue = stick->value;
  moveDelta = yawTransform->TransformDirection({stickValue.x, 0, stickValue.y});
  // Before the match runs only the walk is held back: jumps, gravity and the look go on.
  if (PlayerController::MatchMode() == GameMode::kLastStanding && MatchTimer::Instance &&
      !MatchTimer::Instance->matchRunning)
    moveDelta = Vector3::zero;
  if (InFirstTrainingStep()) {
    // The walk stays locked through the look lesson; in the walk stage the first stick direction
    // that is not zero completes the lesson.
    if (TrainingState::taughtStage <= TrainingStage::Look) moveDelta = Vector3::zero;
    if (TrainingState::taughtStage == TrainingStage::Walk && moveDelta != Vector3::zero)
      TrainingState::completedStage = TrainingStage::Walk;
  }
  moveDelta.y = 0;
  // Only the direction is kept here. How far the stick is pushed comes back through the speed
  // below.
  moveDelta = moveDelta.magnitude() < 0.00001f ? Vector3::zero : moveDelta.normalized();

  // Holding the shown aim button stands the player still, to aim.
  const bool aimHeld = aim && aim->isShown && aim->isPressed;
  const float across = aimHeld ? 0 : std::abs(stickValue.x);
  const float along = aimHeld ? 0 : std::abs(stickValue.y);
  // Worn items and the weapon in hand make the walk faster or slower.
  const Ref<ItemManager> items = ItemManager::sharedManager;
  const Ref<ItemPrefab> weapon = items ? items->get_ItemInHand() : nullptr;
  // The multiplier is asked with the category less one, or with -1 when the hand is empty or there
  // is no item manager.
  const float factor = EquippedItems::GetSpeedMultiplier(weapon ? weapon->weaponCategory - 1 : -1);
  // The longer stick axis picks the speed for the whole direction, and a tie goes sideways. With
  // the stick at (0.3, 0.8), a forward speed of 4 and a factor of 1, the walk is 4 * 0.8 = 3.2
  // metres a second.
  const float speed = along > across ? (stickValue.y > 0 ? forwardSpeed : backwardSpeed) * factor * along
                                     : sidewaysSpeed * factor * across;
  moveDelta *= speed;
  if (appearance && appearance->onIce) {
    // At 60 frames a second the walk closes 1.5 / 60 = 0.025 of the gap to the stick in a frame.
    // The clamp keeps a very long frame from overshooting.
    moveDelta = Vector3::Lerp(groundVelocity, moveDelta, Mathf::Clamp01(kIceGrip * Time::deltaTime()));
  }
  // Stored before the belt is added, or the belt's speed would feed into the next frame's slide on
  // ice.
  groundVelocity = moveDelta;
  if (appearance && appearance->onBelt) moveDelta += appearance->beltVelocity;

  const bool pressureJump = aim && aim->pressureJumpRequested;
  const bool jumpAsked = controls->jumpRequested || pressureJump;
  // Flying, or riding the mount that flies, a held jump lifts the player every frame.
  const bool flies = LocalPlayerFlags::Current().localFlying ||
                     (player->mounts->mounted && player->effects->Has(EffectId::FlyingMount));
  if (controller->isGrounded()) {
    if (EquippedItems::HasDoubleJump()) airJumpUsed = false;
    // Cleared before the request is looked at, so the test further down holds only for a jump
    // begun in this very frame.
    set_IsJumping(false);
    if (jumpAsked) {
      // One press gives one jump, except in flight, where the request is left set so that the next
      // frame can lift the player again.
      if (!flies) controls->jumpRequested = false;
      Jump(flies);
    }
    if (get_IsJumping()) {
      airJumpArmed = false;
      // A hard press arms the jump in the air once it ends; the button after a moment.
      if (pressureJump) {
        airJumpArmPending = true;
      } else {
        StartCoroutine(ArmAirJump());
      }
      velocity = Vector3(0, jumpSpeed * EquippedItems::GetJumpMultiplier(), 0);
    }
  } else {
    // While the hard press lasts, the pending mark is not touched. The first airborne frame
    // without the press takes the mark and arms the jump.
    if (!pressureJump && std::exchange(airJumpArmPending, false)) airJumpArmed = true;
    if (jumpAsked && flies) {
      // Counted as the air jump, so boots give no further one if the flight ends before the player
      // touches the ground.
      airJumpUsed = true;
      velocity.y = AirJumpSpeed();
    } else if (jumpAsked) {
      // Boots that allow it give one more jump in the air, once the first has had time to lift off.
      if (EquippedItems::HasDoubleJump() && !airJumpUsed && airJumpArmed) {
        QuestMediator::NotifyPlayerJumped();
        airJumpUsed = true;
        velocity.y = AirJumpSpeed();
      }
      // Dropped even when no jump was allowed, so a press made too early in the air does not set
      // off a jump on landing.
      controls->jumpRequested = false;
    }
    velocity.y += Physics::gravity.y * gravityMultiplier * Time::deltaTime();
  }
  // Comes after the jump and gravity so that the lift replaces both.
  if (player->statuses->HasTimedStatus(StatusKind::Lifted)) velocity.y = kLiftSpeed;
  // A constant push keeps the controller pressed to the ground, but not while a pad's throw carries it.
  moveDelta += velocity;
  if (!appearance || !appearance->get_IsThrown()) moveDelta += Physics::gravity * gravityMultiplier;
  if (MatchNetworkPlayer::IsMultiplayer() && PlayerController::MatchMode() != GameMode::kCoop) AddPulls();
  // Everything added so far is a speed; from here on moveDelta is this frame's distance, so a new
  // influence in metres a second belongs above.
  moveDelta *= Time::deltaTime();
  // Reads moveDelta, which Move clears, so the two calls cannot change places.
  RequestAnimation();
  Move();
}

// Another player's pull zone draws the player in (and holds it still in its middle); a player who drags others draws
// everyone, itself included, to a point ahead of it. Team mates do not pull one another, and nothing pulls in co-op.
void FirstPersonMovement::AddPulls() {
  const Ref<PlayerController> local = PlayerController::Local();
  const Vector3 position = transform()->position();
  Vector3 pull;
  bool held = false;
  for (const Ref<RangeFalloff>& zone : MatchSceneInitializer::effectZones) {
    if (!zone || zone->owner == local) continue;
    if (MatchModeState::IsTeamMode() && zone->owner && local && zone->owner->get_Team() == local->get_Team()) continue;
    const Vector3 offset = zone->transform()->position() - position;
    // The sign of the strength decides: above zero it is a pull in metres a second, below zero the
    // player is held, and zero does nothing. The zone is asked with the squared distance.
    const float strength = zone->Evaluate(offset.sqrMagnitude());
    if (strength > 0) pull += offset.normalized() * strength;
    if (strength < 0) held = true;
  }
  // An upward pull or a hold cancels the rise or fall. Clearing velocity as well keeps the old
  // fall speed from coming back in the next frame.
  if (pull.y > 0 || held) {
    moveDelta.y = 0;
    velocity.y = 0;
  }
  moveDelta += pull;

  for (const Ref<PlayerController>& other : MatchSceneInitializer::players) {
    if (!other || !other->statuses->HasTimedStatus(StatusKind::Pulling)) continue;
    const Ref<Transform> body = other->myTransform;
    // The direction is normalised, so the drag is equally fast near and far.
    moveDelta += (body->position() + body->forward() * kDragReach - position).normalized() * kDragSpeed;
  }
}

// Only marks the jump and tells the quests; Update reads the flag back and sets the upward speed.
void FirstPersonMovement::Jump(bool flies) {
  if (!TrainingState::get_IsTrainingFinished()) {
    TrainingState::hintTimer = kNoReminder;
    player_support::HideHint(player_support::kJumpHint);
  }
  set_IsJumping(true);
  // Taking off in flight is no jump for the quests.
  if (!flies) QuestMediator::NotifyPlayerJumped();
}

Routine FirstPersonMovement::ArmAirJump() {
  // A request made within this quarter of a second finds the air jump unarmed and is dropped by
  // Update.
  co_await WaitForSeconds(kAirJumpArmSeconds);
  airJumpArmed = true;
}

void FirstPersonMovement::RequestAnimation() {
  animationTimer -= Time::deltaTime();
  if (animationTimer >= 0) return;
  // The timer is left below zero in the air, so the request repeats in each airborne frame and the
  // first frame back on the ground picks its animation at once.
  if (!controller->isGrounded()) return player->heldItem->PlayMoveAnimation();
  animationTimer = kAnimationPeriod;
  // Whatever carries the body sideways counts as walking here, belts and pulls included.
  if (Vector2(moveDelta.x, moveDelta.z).sqrMagnitude() > 0) {
    player->heldItem->PlayMoveAnimation();
  } else {
    player->heldItem->PlayIdleAnimation();
  }
}

void FirstPersonMovement::Move() {
  // With the controller off, the look is skipped too.
  if (!controller->enabled()) return;
  controller->Move(moveDelta);
  moveDelta = Vector3::zero;
  // The ground branch of Update does not reset the fall speed, so without this it would go on
  // pushing the body down after a landing.
  if (controller->isGrounded()) velocity = Vector3::zero;
  if (const Ref<FollowCamera>& follow = FollowCamera::instance; isMultiplayer && follow && follow->enabled())
    follow->AlignYawToTarget();
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  const Vector2 look = controls->look.ConsumeLookDelta();
  // With easing on, a zero delta is passed on too, so that a turn can settle after the finger
  // stops.
  if (look != Vector2::zero || controls->look.get_EasesLook()) ApplyLookInput(look.x, look.y);
}

void FirstPersonMovement::ApplyLookInput(float x, float y) {
  if (InFirstTrainingStep() && TrainingState::taughtStage == TrainingStage::Look && (x != 0 || y != 0))
    TrainingState::completedStage = TrainingStage::Look;
  // A zoomed scope leaves a fifth of the sensitivity, for finer aim.
  const float factor = player && player->scope->IsZoomed() ? kAimingLookFactor : 1;
  const float sensitivity = PlayerOptions::get_LookSensitivity() * factor;
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) return;
  controls->look.ApplyLook(yawTransform, pitchTarget, invertLook, {x, y}, sensitivity);
  // The view never turns over: pitch stops short of straight up and down.
  Vector3 angles = pitchTarget->localEulerAngles();
  // Euler angles may come back between 0 and 360, where 10 degrees up reads as 350. DeltaAngle
  // turns that into -10; clamping 350 itself would throw the view to the lower limit.
  const float pitch = Mathf::DeltaAngle(0, angles.x);
  angles.x = Mathf::Clamp(pitch, -kPitchLimit, kPitchLimit);
  // Yaw belongs to the body, so the pitch target keeps no turn or roll of its own.
  angles.y = 0;
  angles.z = 0;
  pitchTarget->set_localEulerAngles(angles);
}

}  // namespace quenzo
