/*
 * Turns the held fire control into shots, hands their hits to the damage dealer and replays their
 * look on the other peers. FollowFireControl runs one step of the trigger: while it is held,
 * UpdateWeaponState starts a repeating fire, builds up a charge or shoots, and letting go ends the
 * repetition or releases the charge. Single shots and released charges meet in ShootOnce, which
 * plays clip and sound before Fire picks by the weapon's flags how targets are reached. The
 * barrel, the charge and the cooldown are kept between steps and shared by these methods, so the
 * order in which they change matters.
 */
#include "game/match/player/weapon_firing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <span>

#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/deployables/shot_blocking.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/cloak.h"
#include "game/match/player/combat/weapon_actions.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/setup/target_scan.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/beam_effect.h"
#include "game/match/weapons/shot_flash.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/match/weapons/target_tags.h"
#include "game/match/weapons/tracer.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/impact_spark_pool.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/effects/timed_marker_pool.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(WeaponFiring);

using namespace player_support;

namespace {

// While the flash time has this value, UpdateMuzzleFlash puts the flash out once the fire control
// is let go.
constexpr float kHeldFlash = -1;

bool IsFireControlHeld() {
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (controls && (controls->fireRequested || controls->pressureFireRequested)) return true;
  return TouchControlRoot::blockSource && TouchControlRoot::blockSource->isPressed;
}

}  // namespace

void WeaponFiring::Describe(Schema<WeaponFiring>& schema) {
  schema.Required("player", &WeaponFiring::player);
  schema.Remote("ReplayShot", &WeaponFiring::ReplayShot)
      .Remote("OnPelletHitsRpc", &WeaponFiring::OnPelletHitsRpc)
      .Remote("ReceiveShotImpact", &WeaponFiring::ReceiveShotImpact)
      .Remote("OnBeamRpc", &WeaponFiring::OnBeamRpc)
      .Remote("OnChargeAnimationRpc", &WeaponFiring::OnChargeAnimationRpc)
      .Remote("OnRepeatFireRpc", &WeaponFiring::OnRepeatFireRpc);
}

// The old value is swapped out and compared, so the event is raised on a change and not on every
// step the trigger stays down.
void WeaponFiring::SetFireHeld(bool held) {
  if (std::exchange(fireHeld, held) != held && player->IsLocalAuthority()) LocalFiringChanged.Raise(held);
}

void WeaponFiring::FollowFireControl() {
  RunDown(fireCooldown);
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (!item) return;

  // Read before SetFireHeld overwrites it. That way OnTriggerReleased is called for the one step
  // in which the control goes from held to free.
  const bool wasHeld = fireHeld;
  SetFireHeld(IsFireControlHeld());
  if (fireHeld) {
    const bool taught = !InTrainingStep(TrainingStep::TrainingLevel) || TrainingState::IsPastShootStage();
    if (taught && player->IsRoundRunning() && !item->excludedFromTally) UpdateWeaponState();
  } else {
    if (wasHeld) OnTriggerReleased(false);
    ResetFireTimers();
  }
  // The area attack does not depend on the trigger; holding the item is enough.
  if (item->hasAreaAttack) AuraTick(item);
}

void WeaponFiring::OnTriggerReleased(bool cancel) {
  const Ref<ItemPrefab>& item = player->heldItem->item;
  if (!item) return;
  if (item->chargeReleaseOnTrigger && repeatFireRunning) StopRepeatFire();
  if (item->isChargeWeapon) ReleaseCharge(cancel);
}

// Runs on every step without the trigger, so a burst's count starts anew with each press and its
// pause lasts no longer than the trigger is held. The -1 passes the test for a cooldown above 0.
void WeaponFiring::ResetFireTimers() {
  burstCount = 0;
  fireCooldown = -1;
}

void WeaponFiring::UpdateMuzzleFlash() {
  // Worked out before RunDown, which changes the time it is given.
  const bool released = muzzleFlashTime == kHeldFlash && !IsFireControlHeld();
  if (!RunDown(muzzleFlashTime) && !released) return;
  muzzleFlashTime = 0;
  ShowMuzzleFlash(false);
}

// Switches the flash of the weapon in hand. A weapon with alternating muzzles lights just the
// barrel that fires, while putting out goes through all its muzzles and then the common flash
// point too.
void WeaponFiring::ShowMuzzleFlash(bool on) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon || weapon->isProjectileWeapon) return;
  if (weapon->alternatesMuzzle) {
    // All go dark, since the barrel may have changed since the shot.
    for (int barrel = 1; const Ref<Transform>& muzzle : weapon->muzzlePoints) {
      // Barrels count from 1: with barrelIndex 2 the first muzzle compares 1 with 2 and stays
      // dark, and the second lights up.
      ItemResources::SetFirstChildActive(muzzle->gameObject(), on && barrel++ == barrelIndex);
    }
    if (on) return;
  }
  const Ref<Transform>& flashPoint = player->heldItem->muzzleFlashPoint;
  // A zoomed view keeps the flash from being lit but not from being put out, so zooming in during
  // a flash does not leave it burning.
  if (flashPoint && !(player->scope->IsZoomed() && on))
    ItemResources::SetFirstChildActive(flashPoint->gameObject(), on);
}

// Setting a projectile up to fly fits its collider to its model, which would lose an earlier push.
void WeaponFiring::PushLaunchedProjectile() {
  const Ref<GameObject> launched = launchedProjectile;
  if (!launched) return;
  const Ref<WeaponProjectile> projectile = launched->GetComponent<WeaponProjectile>();
  if (!projectile) {
    launchedProjectile = nullptr;
  } else if (projectile->isActive) {
    // Until the projectile is active the reference stays set and a later call tries again. It is
    // cleared together with the push, so a projectile is pushed once.
    launchedProjectile = nullptr;
    launched->GetComponent<Rigidbody>()->AddForce(launched->transform()->forward() * projectile->GetLaunchForce());
  }
}

}  // namespace quenzo

namespace quenzo {

using namespace player_support;

namespace {

// Degrees by which a weapon may be lowered and still fire.
constexpr float kReadyAngle = 10;
constexpr float kMountFlashSeconds = 0.15f;
constexpr int kLastRoundWarnings = 3;
// Far enough off that the training never reminds a player who already shoots.
constexpr float kNoReminder = 1000;
constexpr char kFireHint[] = "press_fire";
constexpr char kReloadHint[] = "out_of_ammo";
constexpr float kReloadHintDelay = 2;

// The charge clip is left out of the list on purpose of the flow: UpdateWeaponState must still
// reach UpdateCharge while that clip plays.
bool IsBusy(const Animation& animation) {
  for (const char* clip : {WeaponClips::kShoot, WeaponClips::kShootFirstBarrel, WeaponClips::kShootSecondBarrel,
                           WeaponClips::kReload, WeaponClips::kEmpty}) {
    if (animation.IsPlaying(clip)) return true;
  }
  return false;
}

}  // namespace

void WeaponFiring::UpdateWeaponState() {
  // At 300 degrees a second the last 10 degrees take about 0.03 seconds, so firing opens that much
  // before the weapon is fully up.
  if (player->weaponChange->get_LoweredDegrees() > kReadyAngle) return;
  if (InTrainingStep(TrainingStep::TrainingLevel) && TrainingState::taughtStage == TrainingStage::Zoom) {
    TrainingState::completedStage = TrainingStage::Zoom;
  }
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  const Ref<Animation> animation = AnimationOf(weapon);
  if (!player->IsLocalAuthority() || !animation || LocalPlayerFlags::Current().holdsTemporaryWeapon) return;
  if (player->thrower->IsThrowing() || player->menus->chatOpen || player->get_IsDead()) return;

  // RepeatFire makes the shots of such a weapon by itself. Here it is started once, and further
  // steps with the trigger held change nothing.
  if (weapon->chargeReleaseOnTrigger && !player->mounts->mounted) {
    if (!repeatFireRunning) StartRepeatFire();
    return;
  }
  if (IsBusy(*animation) || player->reload->running || fireCooldown > 0) return;
  lastShotTime = Time::time();
  if (weapon->isChargeWeapon && !player->mounts->mounted) return UpdateCharge();

  // With a burstLimit of 3 the third shot sets the pause but still leaves, since the cooldown was
  // tested above; the fourth has to wait. The count rises before the ammunition is looked at, so a
  // dry click counts as well.
  if (weapon->hasBurstLimit && ++burstCount >= weapon->burstLimit) {
    fireCooldown = weapon->burstPause;
    burstCount = 0;
  }
  // SpendRound stands last because it takes the round. Mounted and melee weapons drop out before
  // it and use no ammunition.
  if (!player->mounts->mounted && !IsMelee(weapon) && !SpendRound()) return OutOfAmmoClick();
  ShootOnce();
}

// Tells whether there was a round to fire, not whether one is left. With 1 in the clip and 30 in
// reserve the clip falls to 0, a gun begins its reload, and the result is still true, so that last
// round is shot. With no reserve either, the warnings start instead.
bool WeaponFiring::SpendRound() {
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  if (!ammo || ammo->clipAmmo <= 0) return false;
  if (--ammo->clipAmmo > 0) return true;

  if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
  if (ammo->reserveAmmo > 0) {
    if (player->heldItem->item->treatedAsGun) player->reload->Begin();
    return true;
  }
  if (TouchControlRoot::touchControls) TouchControls::StartReloadBlink();
  if (player->hud) {
    player->hud->feedback->SetReloadIndicator(kLastRoundWarnings);
    player->hud->feedback->StartWarningBeeps(kLastRoundWarnings);
  }
  return true;
}

void WeaponFiring::ShootOnce() {
  if (!TrainingState::get_IsTrainingFinished()) {
    TrainingState::hintTimer = kNoReminder;
    HideHint(kFireHint);
  }
  // Tested again here because ReleaseCharge comes straight to this method, past the checks in
  // UpdateWeaponState.
  if (player->thrower->IsThrowing() || player->menus->chatOpen) return;
  if (player->isMultiplayer && !player->sessionScorePenaltyMode) ProfileWindow::AddShot();

  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  // The barrel moves on before the clip is chosen and before Fire, so that animation, muzzle,
  // flash and the message to the others all name the same one.
  if (weapon->alternatesMuzzle) AdvanceBarrel();
  const float shotSeconds = PlayAction(AnimationOf(weapon), ShotClip(*weapon, barrelIndex));
  player->PlaySound(weapon->get_ShotSound());
  if (player->hud) player->hud->feedback->FlashShotOverlays(shotSeconds);
  Fire();

  const Ref<ShotFlash> flash = weapon->GetComponent<ShotFlash>();
  if (!flash || weapon->treatedAsGun) return;
  ShowMuzzleFlash(true);
  muzzleFlashTime = player->mounts->mounted ? kMountFlashSeconds : flash->flashDuration;
}

// Goes 1, 2, 1, 2; a starting value of 0 leads to 1.
int WeaponFiring::AdvanceBarrel() {
  barrelIndex = barrelIndex == 2 ? 1 : barrelIndex + 1;
  return barrelIndex;
}

// Answers a shot that had no round. An empty clip blinks the indicator once; the beep is added
// when the reserve is empty too, or when the slot has no ammunition record at all.
void WeaponFiring::OutOfAmmoClick() {
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  const bool isDry = !ammo || ammo->reserveAmmo == 0;
  if (player->hud) player->hud->feedback->SetReloadIndicator(1);
  if (player->hud && isDry) player->hud->feedback->RequestWarningBeeps(1);
  if (player->heldItem->item->isProjectileWeapon) return;

  if (isDry && TrainingState::reloadHintPending && InTrainingStep(TrainingStep::FirstMatches)) {
    ShowHint(kReloadHint, kReloadHintDelay);
  }
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kEmpty);
  player->PlaySound(player->heldItem->item->get_EmptyClipSound());
}

// Hits everything in the radius at a fixed pace, with hitEffectDuration as the gap between two
// rounds of hits. At 0.5 that makes at most two a second, however often the step runs.
void WeaponFiring::AuraTick(Ref<ItemPrefab> item) {
  if (areaAttackNextTime >= Time::time()) return;
  areaAttackNextTime = Time::time() + item->hitEffectDuration;
  for (const NearbyTarget& target : TargetsWithin(item->areaRadius)) {
    player->damageDealer->HitObject(item, target.object, false, 0, item->areaDamageFactor);
  }
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr float kRayLength = 100;
constexpr float kLongRayLength = 250;
constexpr float kPelletRayLength = 30;
constexpr float kTracerAim = 200;
// Keeps a bullet hole from flickering in its wall.
constexpr float kImpactLift = 0.001f;
constexpr float kLaunchGap = 0.2f;

float RayLength(const ItemPrefab& weapon) {
  if (weapon.isLongRange) return kLongRayLength;
  return weapon.isScatterWeapon ? kPelletRayLength : kRayLength;
}

// Pixels from the middle of the screen, within a box of that size.
float Scatter(float size) {
  return static_cast<float>(Random::Range(0, Mathf::RoundToInt(size))) - size / 2;
}

bool IsCharacter(const Ref<GameObject>& root) {
  return root->CompareTag(TargetTags::kEnemy) || root->CompareTag(TargetTags::kPlayer) ||
         root->CompareTag(TargetTags::kPet);
}

// Gives no impact for objects that are tagged or named to show none. Those tests look at the
// collider's own object, whereas the character test looks at the root, because a hit may land on
// any part of a body. The rotation turns the effect's up axis onto the surface normal.
std::optional<ShotImpact> ImpactOf(const RaycastHit& hit) {
  const Ref<GameObject> object = hit.collider->gameObject();
  if (object->CompareTag(TargetTags::kPassThrough) || object->name() == TargetTags::kNoImpactName) return {};
  return ShotImpact{IsCharacter(hit.transform->root()->gameObject()), hit.point + hit.normal * kImpactLift,
                    Quaternion::FromToRotation(Vector3::up, hit.normal)};
}

}  // namespace

// The order decides for a weapon with several flags: the first match wins. Bursts and both strikes
// are coroutines that go on after this method returns. Note that isProjectileWeapon leads to a
// strike within closeRange that launches nothing; projectiles come from burst launchers and from
// long-range rays.
void WeaponFiring::Fire() {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (player->thrower->IsThrowing() || !weapon) return;
  if (weapon->isBurstLauncher) {
    StartCoroutine(&WeaponFiring::CreateBurstRoutine);
  } else if (weapon->firesBouncingBeam || weapon->firesBeamThroughAll) {
    FirePiercing(weapon);
  } else if (weapon->isEvenSweep || weapon->isFadingSweep || weapon->isSplashSweep) {
    FireSweep(weapon);
  } else if (weapon->isBlastWeapon) {
    StartCoroutine(CreateAreaStrikeRoutine(weapon));
  } else if (weapon->isProjectileWeapon) {
    StartCoroutine(CreateDelayedStrikeRoutine(weapon));
  } else {
    FireRay(weapon);
  }
}

// Draws a new point on each call, so each pellet gets its own direction. A spread of 20 with a
// spreadScale of 1 and a screen factor of 2 makes a box 40 pixels wide, and the ray passes at most
// about 20 pixels to either side of the middle.
Ray WeaponFiring::AimWithSpread(const ItemPrefab& weapon) const {
  const Vector2 box = weapon.spreadScale * (weapon.currentSpread * DeviceScreen::get_ScreenScaleFactor());
  const float x = static_cast<float>(Screen::width()) / 2 + Scatter(box.x);
  const float y = static_cast<float>(Screen::height()) / 2 + Scatter(box.y);
  return player->playerCamera->ScreenPointToRay({x, y, 0});
}

// 0 stands for a weapon without numbered barrels, and ReplayShot reads it that way.
int WeaponFiring::BarrelOf(const ItemPrefab& weapon) const {
  return weapon.alternatesMuzzle ? barrelIndex : 0;
}

// barrelIndex counts from 1 and the list from 0, hence the step down. The result can be null,
// which callers have to test.
Ref<Transform> WeaponFiring::MuzzleOf(const ItemPrefab& weapon) const {
  if (weapon.alternatesMuzzle) return At(weapon.muzzlePoints, barrelIndex - 1);
  const Ref<ShotFlash> flash = weapon.GetComponent<ShotFlash>();
  return flash && flash->flashObject ? flash->flashObject->transform() : player->heldItem->muzzleFlashPoint;
}

void WeaponFiring::FireRay(Ref<ItemPrefab> weapon) {
  std::vector<ShotImpact> impacts;
  const int pellets = weapon->isScatterWeapon ? weapon->pelletCount : 1;
  for (int pellet = 0; pellet < pellets; ++pellet) {
    const Ray ray = AimWithSpread(*weapon);
    if (const Ref<Transform> muzzle = MuzzleOf(*weapon); muzzle && !player->sceneIsPeaceful) {
      // The tracer heads for a point 200 along the ray whether or not something is struck, so a
      // miss shows one as well.
      LaunchTracer(weapon->tracerEffectId, muzzle->position(), ray.GetPoint(kTracerAim));
      weapon->AddRecoil();
    }

    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, RayLength(*weapon), PlayerController::HitLayerMask())) continue;
    // A long-range weapon sets its projectile off at the point struck, with the explosion running
    // as the projectile's own coroutine. It records no impact, so the others get the plain shot
    // message. If the pool has no projectile, the ray's own hit below still counts.
    if (weapon->isLongRange) {
      const Ref<WeaponProjectile> blast = LaunchProjectile(weapon, hit.point, Quaternion::identity, 1);
      if (blast) blast->StartCoroutine(blast->ExplodeRoutine(hit.collider));
    } else if (const std::optional<ShotImpact> impact = ImpactOf(hit)) {
      SpawnHitEffect(impact->characterHit, impact->position, impact->rotation);
      impacts.push_back(*impact);
    }
    player->damageDealer->HandleRayHit(weapon, hit);
  }
  SendImpacts(impacts, BarrelOf(*weapon));
}

void WeaponFiring::LaunchTracer(int kind, Vector3 from, Vector3 towards) {
  const Ref<GameObject> object = TracerPool::instance ? TracerPool::instance->Get(kind) : nullptr;
  // Equal points give no direction to turn the tracer to.
  if (!object || from == towards) return;
  object->transform()->set_rotation(Quaternion::LookRotation(towards - from));
  const Ref<Tracer> tracer = object->GetComponent<Tracer>();
  tracer->startPoint = from;
  tracer->endPoint = towards;
  tracer->Launch();
}

// Handles both kinds of beam. The one that goes through everything needs a single path, and the
// others are sent just its length, since they can draw it from the muzzle of their own copy.
void WeaponFiring::FirePiercing(Ref<ItemPrefab> weapon) {
  weapon->AddRecoil();
  SendShotRpc(true, BarrelOf(*weapon));
  const Ray ray = AimWithSpread(*weapon);
  if (!weapon->firesBeamThroughAll) return FireBouncing(weapon, ray);

  const RayHitsInfo path = player->damageDealer->CollectRayHits(ray, false);
  for (const RaycastHit& hit : path.hits)
    player->damageDealer->HandleRayHit(weapon, hit);
  ShowPiercingBeam(path.obstacleDistance);
  if (player->isMultiplayer)
    player->networkView->RPC(&WeaponFiring::OnBeamRpc, RpcTarget::Others, path.obstacleDistance);
}

// Follows the beam from wall to wall, at most pierceCount segments. Damage for all of them is
// dealt at once, while their pictures appear one after another: segment 0 immediately, segment 2
// after two delays. The first picture starts at the muzzle although the ray itself starts at the
// camera.
void WeaponFiring::FireBouncing(Ref<ItemPrefab> weapon, Ray ray) {
  const Ref<Transform> muzzle = MuzzleOf(*weapon);
  Vector3 start = muzzle ? muzzle->position() : ray.origin;
  for (int segment = 0; segment < weapon->pierceCount; ++segment) {
    // A beam of one segment passes through everything.
    const RayHitsInfo path = player->damageDealer->CollectRayHits(ray, weapon->pierceCount == 1);
    for (const RaycastHit& hit : path.hits)
      player->damageDealer->HandleRayHit(weapon, hit);

    const Vector3 end = ray.GetPoint(path.obstacleDistance);
    StartCoroutine(CreateBeamSegmentRoutine(weapon->piercingEffectName, start, end - start,
                                            Vector3::Distance(start, end),
                                            static_cast<float>(segment) * RayHitsInfo::kSegmentDelay));
    // Without an obstacle there is nothing to bounce off, and reflectedRay is not used.
    if (!path.obstacleHit) return;
    ray = path.reflectedRay;
    start = end;
  }
}

// The name is taken by value because the coroutine can resume after its caller's variables are
// gone.
Routine WeaponFiring::CreateBeamSegmentRoutine(std::string beamName, Vector3 start, Vector3 direction, float length,
                                               float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  ItemResources::SpawnBeamEffect(beamName, start, direction, length);
}

// Serves the shooter and, through OnBeamRpc, his copies. A weapon with alternating muzzles shows a
// beam from each of them, not just from the barrel in turn.
void WeaponFiring::ShowPiercingBeam(float distance) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon) return;
  if (!weapon->alternatesMuzzle) return ShowBeamOnBarrel(0, MuzzleOf(*weapon), distance);
  for (int index = 0; const Ref<Transform>& muzzle : weapon->muzzlePoints)
    ShowBeamOnBarrel(index++, muzzle, distance);
}

void WeaponFiring::ShowBeamOnBarrel(int index, const Ref<Transform>& muzzle, float distance) {
  if (!muzzle) return;
  // A reference to the barrel's slot, so that the new beam below is stored in it. A beam still in
  // the slot is prolonged and given the new length, so steady fire does not pile up effects.
  Ref<BeamEffect>& beam = At(barrelBeams, index);
  if (beam) return beam->ExtendAndSetLength(distance);

  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  const Ref<GameObject> effect = ItemResources::SpawnBeamEffect(weapon->piercingEffectName, muzzle->position(),
                                                                weapon->transform()->forward(), distance);
  beam = effect ? effect->GetComponent<BeamEffect>() : nullptr;
  if (beam) beam->Init(this, muzzle);
}

// Empties the beam's slot, after which the next shot spawns a new one there.
void WeaponFiring::ForgetBeam(Ref<BeamEffect> beam) {
  std::ranges::replace(barrelBeams, beam, Ref<BeamEffect>());
}

// ChangeTo calls this so that the rest of a burst does not leave after the weapon has been
// changed.
void WeaponFiring::StopBurst() {
  StopCoroutine(&WeaponFiring::CreateBurstRoutine);
}

// With three shots and an interval of 0.1 they leave at 0, 0.1 and 0.2 seconds. The weapon can
// vanish during a wait, so it is tested again before it is touched.
Routine WeaponFiring::CreateBurstRoutine() {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  for (int shot = 0; weapon && shot < weapon->burstShotCount; ++shot) {
    if (shot > 0) co_await WaitForSeconds(weapon->burstInterval);
    if (!weapon) co_return;
    weapon->AddRecoil();
    SendShotRpc(true, BarrelOf(*weapon));

    const Ref<Transform> view = player->playerCamera->transform();
    const Ref<Transform> launchPoint = weapon->firstModelChild;
    const Vector3 origin = launchPoint ? launchPoint->position() : view->position() + view->forward() * kLaunchGap;
    const auto projectile =
        LaunchProjectile(weapon, origin, view->rotation(), weapon->isChargeWeapon ? releasedCharge : 1);
    // Kept for PushLaunchedProjectile, which gives the push once the projectile is active.
    launchedProjectile = projectile ? projectile->gameObject() : nullptr;
  }
}

// Takes a projectile from the pool, places it and only then launches it. An explosionDamage of 10
// with a bonus of 0.2 gives a pushRadius of 12. The result is null when the pool has none to give.
Ref<WeaponProjectile> WeaponFiring::LaunchProjectile(Ref<ItemPrefab> item, Vector3 position, Quaternion rotation,
                                                     float chargeReached) {
  const Ref<GameObject> object = ProjectilePool::Get();
  if (!object) return nullptr;
  object->transform()->set_position(position);
  object->transform()->set_rotation(rotation);
  const auto projectile = object->GetComponent<WeaponProjectile>();
  const float pushRadius = item->explosionDamage * (1 + EquippedItems::GetProjectileBonus());
  projectile->Launch(CommonUtils::GetCleanName(item), pushRadius, chargeReached);
  return projectile;
}

}  // namespace quenzo

namespace quenzo {

using namespace player_support;

// Runs on each step while a charge weapon's trigger is held. It builds the charge up while there
// are rounds, holds the level reached once they run out, and clicks if there was nothing to begin
// with.
void WeaponFiring::UpdateCharge() {
  const Ref<ItemPrefab> weapon = player->heldItem->item;
  const Ref<Animation> animation = AnimationOf(weapon);
  const Ref<AnimationState> charging = animation->GetState(WeaponClips::kCharge);
  const auto ammo = player->heldItem->AmmoOf(player->itemManager->currentWeaponIndex);
  if (!ammo) return;

  const bool canCharge = (ammo->clipAmmo > 0 || weapon->isProjectileWeapon) && chargeProgress < 1;
  // Speed 0 freezes the clip in its pose when the charge can rise no further; a weapon with
  // delayedCharge keeps moving.
  if (charging) charging->speed = canCharge || weapon->delayedCharge ? 1 : 0;
  if (canCharge) {
    AdvanceCharge(*ammo);
  } else if (chargeProgress == 0) {
    if (SpawnedObjectHolder::IsActive()) SpawnedObjectHolder::instance->Restock();
    OutOfAmmoClick();
  }
  if (chargeProgress == 0 || animation->IsPlaying(WeaponClips::kCharge)) return;

  PlayChargeAnimation();
  // The flag is cleared at the start of a charge, so the others hear of it once even when the clip
  // has to be started again.
  if (!std::exchange(chargeToldToOthers, true)) TellOthers(&WeaponFiring::OnChargeAnimationRpc, true);
}

void WeaponFiring::AdvanceCharge(WeaponAmmo& ammo) {
  const Ref<ItemPrefab> weapon = player->heldItem->item;
  // The clip and the slot are noted before the first round is taken, so that a cancelled charge
  // can be paid back to the right weapon.
  if (chargeProgress == 0) {
    clipAmmoAtChargeStart = ammo.clipAmmo;
    slotAtChargeStart = player->itemManager->currentWeaponIndex;
    chargeToldToOthers = false;
  }
  if (nextChargeStepTime >= Time::time()) return;

  // Counted in whole steps, so that rounding never costs a round more than the weapon says.
  const float steps = static_cast<float>(weapon->chargeSteps);
  // With 4 steps and a fullChargeTime of 2 a step comes every 0.5 seconds. From 0.5 the next level
  // is (2 + 1) / 4 = 0.75, and a full charge costs 4 rounds.
  nextChargeStepTime = Time::time() + weapon->fullChargeTime / steps;
  chargeProgress = std::min(1.f, (std::round(chargeProgress * steps) + 1) / steps);
  if (!weapon->isProjectileWeapon) --ammo.clipAmmo;
  ShowChargeLevel(chargeProgress);
  if (chargeProgress == 1 && !std::exchange(chargeReachedFull, true) && weapon->cloaksWhileCharged)
    player->cloak->Set(true, true);
}

// The bar goes from yellow to red as its green part falls: at level 0.5 green is 0.5. Level 0
// hides it.
void WeaponFiring::ShowChargeLevel(float level) {
  if (!player->hud || !player->hud->chargeIndicator) return;
  player->hud->chargeIndicator->gameObject()->SetActive(level > 0);
  player->hud->chargeIndicator->set_fillAmount(level);
  player->hud->chargeIndicator->set_color({1, 1 - level, 0, 1});
}

void WeaponFiring::PlayChargeAnimation() {
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kCharge);
  const Ref<AudioClip> hum = player->heldItem->item->get_LoopSound();
  // A hum that already plays is left alone, since starting it again would be heard as a break.
  if (!SoundOptions::SoundEnabled || player->mounts->mounted ||
      (player->audioSource->clip == hum && player->audioSource->isPlaying()))
    return;
  player->audioSource->clip = hum;
  player->audioSource->Play();
}

// Ends a charge by a shot or, when cancelled, by a refund. The indicator and the cloak are reset
// even if no charge was built up; all the rest needs one.
void WeaponFiring::ReleaseCharge(bool cancel) {
  chargeReachedFull = false;
  ShowChargeLevel(0);
  if (player->heldItem->item->cloaksWhileCharged) player->cloak->Set(false, true);
  if (chargeProgress <= 0) return;

  player->audioSource->Stop();
  player->audioSource->clip = nullptr;
  AnimationOf(player->heldItem->item)->Stop(WeaponClips::kCharge);
  // The charge moves to releasedCharge before ShootOnce, because CreateBurstRoutine hands it to
  // the projectile. Setting chargeProgress to 0 also readies the next charge.
  releasedCharge = std::exchange(chargeProgress, 0);
  if (cancel) {
    // A shot that never left costs nothing.
    if (const auto ammo = player->heldItem->AmmoOf(slotAtChargeStart))
      ammo->clipAmmo = std::max(ammo->clipAmmo, clipAmmoAtChargeStart);
    PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kChargeEnd);
  } else {
    ShootOnce();
  }
  TellOthers(&WeaponFiring::OnChargeAnimationRpc, false);
}

// The copy's side of a charge. A weapon with delayedCharge repeats its clip until told to stop,
// others start it once, and the end of the charge plays the shooting clip.
void WeaponFiring::OnChargeAnimationRpc(bool on) {
  if (!player->IsCalledByOwner() || !player->heldItem->item || !player->heldItem->item->isChargeWeapon) return;
  itemAnimationLooping = on && player->heldItem->item->delayedCharge;
  if (itemAnimationLooping) {
    // Without this a second message would leave two loops running side by side.
    StopCoroutine(&WeaponFiring::LoopItemAnimation);
    StartCoroutine(&WeaponFiring::LoopItemAnimation);
  } else if (on) {
    PlayChargeAnimation();
  } else {
    PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kShoot);
    // Dropping the clip ends the hum, but not the shot that has just been heard.
    player->audioSource->clip = nullptr;
  }
}

// The weapon is looked at anew each frame, so a change of weapon ends the loop as well as a
// cleared flag does.
Routine WeaponFiring::LoopItemAnimation() {
  while (itemAnimationLooping && player->heldItem->item && player->heldItem->item->isChargeWeapon &&
         player->heldItem->item->delayedCharge) {
    if (!AnimationOf(player->heldItem->item)->IsPlaying(WeaponClips::kCharge)) PlayChargeAnimation();
    co_await NextFrame();
  }
  itemAnimationLooping = false;
}

// Runs on the shooter's side and on his copies. TellOthers sends for the online local player
// alone, so a copy started by a message does not send it on.
void WeaponFiring::StartRepeatFire() {
  TellOthers(&WeaponFiring::OnRepeatFireRpc, true);
  repeatFireRunning = true;

  // A saw that is still winding down picks up from there.
  const Ref<Animation> animation = AnimationOf(player->heldItem->item);
  const Ref<AnimationState> ending = animation->GetState(WeaponClips::kSwingEnd);
  const bool windingDown = ending && animation->IsPlaying(WeaponClips::kSwingEnd);
  // An ending clip 0.8 seconds long that stands at 0.3 gives a wait of 0.5 before the loop;
  // otherwise the starting clip sets the wait.
  const float delay = windingDown ? ending->length() - ending->time : PlayAction(animation, WeaponClips::kSwingStart);

  // The old token is cancelled before a new source replaces it. A loop still asleep in its wait
  // then finds its own token cancelled and ends, while the new one runs on.
  repeatFireStopper.Cancel();
  repeatFireStopper = {};
  StartCoroutine(RepeatFire(repeatFireStopper.Token(), delay));
}

// Goes straight to Fire, past SpendRound and ShootOnce, so it takes no rounds. The token is tested
// after each wait because the trigger may have been let go meanwhile.
Routine WeaponFiring::RepeatFire(CancellationToken token, float firstDelay) {
  co_await WaitForSeconds(firstDelay);
  if (token.IsCancellationRequested()) co_return;
  const float interval = PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kSwingLoop);
  while (!token.IsCancellationRequested()) {
    PlayWeaponSound(player->heldItem->item, player->heldItem->item->get_ShotSound());
    // Copies play the clip and the sound but do not strike, which leaves the hits to the owner.
    if (player->IsLocalAuthority()) Fire();
    co_await WaitForSeconds(interval);
  }
}

void WeaponFiring::StopRepeatFire() {
  TellOthers(&WeaponFiring::OnRepeatFireRpc, false);
  // The flag and the loop are dealt with before the weapon is tested, so the repetition ends even
  // with empty hands.
  repeatFireRunning = false;
  repeatFireStopper.Cancel();
  if (!player->heldItem->item) return;
  PlayAction(AnimationOf(player->heldItem->item), WeaponClips::kSwingEnd);
  PlayWeaponSound(player->heldItem->item, player->heldItem->item->get_ChargeReleaseSound());
}

void WeaponFiring::OnRepeatFireRpc(bool on) {
  // A repeated message is ignored, or a second start would begin the winding up again.
  if (!player->IsCalledByOwner() || on == repeatFireRunning) return;
  if (!on) {
    StopRepeatFire();
  } else if (AnimationOf(player->heldItem->item)) {
    StartRepeatFire();
  }
}

void WeaponFiring::TellOthers(void (WeaponFiring::*receiver)(bool), bool on) {
  if (player->IsLocalOnline()) player->networkView->RPC(receiver, RpcTarget::Others, on);
}

}  // namespace quenzo

namespace quenzo {

using namespace player_support;

// Compares squares to spare a root: for a radius of 3 an offset of (2, 0, 2) gives 8, which is
// below 9. The distance is stored squared as well, and the angle is in degrees from this object's
// forward direction.
std::vector<WeaponFiring::NearbyTarget> WeaponFiring::TargetsWithin(float radius) {
  std::vector<NearbyTarget> found;
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(player)) {
    const Vector3 offset = target->position() - player->myTransform->position();
    if (offset.sqrMagnitude() >= radius * radius) continue;
    found.push_back({target->gameObject(), offset.sqrMagnitude(), Vector3::Angle(transform()->forward(), offset)});
  }
  return found;
}

bool WeaponFiring::CastAhead(float range, RaycastHit& hit) const {
  const Ref<Transform> view = player->playerCamera->transform();
  return Physics::Raycast(view->position(), view->forward(), hit, range, PlayerController::HitLayerMask());
}

// Hits what is under the crosshair, then all else in the cone, and last the ring of a weapon that splashes.
void WeaponFiring::FireSweep(Ref<ItemPrefab> weapon) {
  SendShotRpc(true, BarrelOf(*weapon));
  Ref<GameObject> struck;
  if (RaycastHit hit; CastAhead(weapon->closeRange, hit)) {
    struck = DamageDealer::StruckObject(hit);
    player->damageDealer->HitObject(weapon, struck, false, hit.distance * hit.distance, 1);
    // An object that stops shots shields whatever else the sweep would have reached.
    if (StopsShots(struck)) return;
  }

  for (const NearbyTarget& target : TargetsWithin(weapon->closeRange)) {
    // The struck object has had its hit already and must not take a second one from the cone.
    if (target.object == struck || target.angle >= weapon->closeAngle) continue;
    player->damageDealer->HitObject(weapon, target.object, false, target.sqrDistance, 1);
  }
  // Even and fading sweeps have no ring. For the rest the ring leaves out just the struck object,
  // so a target in the cone takes the ring's hit too.
  if (weapon->isEvenSweep || weapon->isFadingSweep) return;
  for (const NearbyTarget& target : TargetsWithin(weapon->closeSplashRange)) {
    if (target.object != struck)
      player->damageDealer->HitObject(weapon, target.object, false, 0, weapon->closeSplashFactor);
  }
}

// The moment within the clip at which the blow lands: a clip of 0.8 seconds with an animTiming of
// 0.5 gives 0.4. ReplayShot uses it too, which keeps the effect on a copy in step with its swing.
float WeaponFiring::GetSwingDelay(const Ref<ItemPrefab>& weapon) {
  return ClipLength(AnimationOf(weapon), ShotClip(*weapon, 1)) * weapon->animTiming;
}

Routine WeaponFiring::CreateAreaStrikeRoutine(Ref<ItemPrefab> weapon) {
  // Sent before the wait, so the others see the swing begin and not just its end. Targets are
  // gathered after it, from where they stand when the blow lands.
  SendShotRpc(false, BarrelOf(*weapon));
  co_await WaitForSeconds(GetSwingDelay(weapon));
  if (!weapon) co_return;
  player->AttachNamedEffect(CommonUtils::GetCleanName(weapon));
  for (const NearbyTarget& target : TargetsWithin(weapon->falloffRange)) {
    player->damageDealer->HitObject(weapon, target.object, false, target.sqrDistance, 1);
  }
}

// Lands on what is under the crosshair, or else on the nearest target in the cone.
Routine WeaponFiring::CreateDelayedStrikeRoutine(Ref<ItemPrefab> weapon) {
  SendShotRpc(false, BarrelOf(*weapon));
  co_await WaitForSeconds(GetSwingDelay(weapon));
  if (!weapon) co_return;
  if (RaycastHit hit; CastAhead(weapon->closeRange, hit)) {
    player->damageDealer->HandleRayHit(weapon, hit);
    co_return;
  }

  std::vector<NearbyTarget> targets = TargetsWithin(weapon->closeRange);
  std::erase_if(targets, [&](const NearbyTarget& target) { return target.angle >= weapon->closeAngle; });
  // The minimum of an empty list is undefined, so this must come first.
  if (targets.empty()) co_return;
  player->damageDealer->HitObject(weapon, std::ranges::min(targets, {}, &NearbyTarget::sqrDistance).object, false, 0,
                                  1);
}

}  // namespace quenzo

namespace quenzo {

using namespace player_support;

namespace {

constexpr size_t kMostSentImpacts = 7;
// On the wire an impact is whether it struck a character, its position and its Euler angles.
constexpr size_t kImpactFloats = 7;
// About the local player's middle: his body's breadth, with room for where the shooter saw him, and its height.
constexpr float kOwnBodyReach = 0.6f;
constexpr float kOwnBodyBelow = 1.2f;
constexpr float kOwnBodyAbove = 1.4f;

// A hit that lands on the local player himself, whose eyes are inside his body: its burst would fill his view.
bool IsOnLocalPlayer(Vector3 position) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || !local->myTransform) return false;
  // Breadth is measured without height: an offset of (0.3, 1, 0.4) is 0.5 across, under 0.6, and
  // its height lies between -1.2 and 1.4, so it counts as on him.
  const Vector3 apart = position - local->myTransform->position();
  return Vector3(apart.x, 0, apart.z).magnitude() < kOwnBodyReach && apart.y > -kOwnBodyBelow &&
         apart.y < kOwnBodyAbove;
}

}  // namespace

// Stops what would otherwise run on without end on a copy: the charge clip's loop and the
// repeating fire.
void WeaponFiring::EndOnCopy() {
  itemAnimationLooping = false;
  if (repeatFireRunning) StopRepeatFire();
}

// In a multiplayer match there must be a weapon in hand. Without withFlash the replay shows no
// muzzle flash, which is how both delayed strikes send it.
void WeaponFiring::SendShotRpc(bool withFlash, int barrel) {
  // A saw is replayed from its start and its stop.
  if (!player->isMultiplayer || player->heldItem->ActiveWeapon()->chargeReleaseOnTrigger) return;
  player->networkView->RPC(&WeaponFiring::ReplayShot, RpcTarget::Others, withFlash, barrel);
}

// One message stands for the shot and all its pellets.
void WeaponFiring::SendImpacts(const std::vector<ShotImpact>& impacts, int barrel) {
  if (!player->isMultiplayer) return;
  // A shot that left no mark must still be seen and heard, so it goes out as a plain shot.
  if (impacts.empty()) return SendShotRpc(true, barrel);
  std::vector<float> packed;
  // Impacts past the seventh are not shown to the others, but their damage was dealt in FireRay.
  // The limit keeps a message to 49 floats.
  for (const ShotImpact& impact : impacts | std::views::take(kMostSentImpacts)) {
    const Vector3 at = impact.position;
    const Vector3 angles = impact.rotation.eulerAngles();
    packed.insert(packed.end(), {impact.characterHit ? 1.f : 0.f, at.x, at.y, at.z, angles.x, angles.y, angles.z});
  }
  player->networkView->RPC(&WeaponFiring::OnPelletHitsRpc, RpcTarget::Others, packed, barrel);
}

void WeaponFiring::OnPelletHitsRpc(const std::vector<float>& packed, int barrel) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!player->IsCalledByOwner()) return;
  // Comes before MuzzleOf, which reads the barrel that ReplayShot has just set.
  ReplayShot(true, barrel);
  const Ref<Transform> muzzle = weapon && !player->sceneIsPeaceful ? MuzzleOf(*weapon) : nullptr;
  // Division keeps whole impacts only: 15 floats make 2, and the odd one is ignored. The limit of
  // seven holds for what arrives as well as for what is sent.
  for (size_t i = 0; i < std::min(packed.size() / kImpactFloats, kMostSentImpacts); ++i) {
    const auto values = std::span(packed).subspan(i * kImpactFloats, kImpactFloats);
    const Vector3 position(values[1], values[2], values[3]);
    SpawnHitEffect(values[0] != 0, position, Quaternion::Euler(values[4], values[5], values[6]));
    if (muzzle) LaunchTracer(weapon->tracerEffectId, muzzle->position(), position);
  }
}

void WeaponFiring::ReceiveShotImpact(bool characterHit, Vector3 position, Quaternion rotation) {
  SpawnHitEffect(characterHit, position, rotation);
}

void WeaponFiring::OnBeamRpc(float distance) {
  // The length comes from another peer and is brought into the range from 0 to the longest beam.
  if (player->IsCalledByOwner()) ShowPiercingBeam(std::clamp(distance, 0.f, RayHitsInfo::kBeamLength));
}

void WeaponFiring::ReplayShot(bool withFlash, int barrel) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon || !player->IsCalledByOwner()) return;
  // The number is checked before it serves as an index. With two muzzles, 2 picks the second, 0
  // means the flash on the weapon itself, and 5 shows no flash and leaves barrelIndex as it was.
  const bool isBarrel = barrel >= 1 && barrel <= std::ssize(weapon->muzzlePoints);
  if (isBarrel) barrelIndex = barrel;

  if (withFlash && (isBarrel || barrel == 0)) {
    const Ref<Transform> holder = isBarrel ? weapon->muzzlePoints[barrel - 1] : weapon->transform();
    if (const auto flash = holder->GetComponent<ShotFlash>()) flash->Play(player);
  } else if (!withFlash && weapon->isBlastWeapon) {
    StartCoroutine(DelayedNamedEffect(CommonUtils::GetCleanName(weapon), GetSwingDelay(weapon)));
  }

  const Ref<Animation> animation = AnimationOf(weapon);
  const std::string clip = ShotClip(*weapon, barrel);
  // A clip that is still running from the last shot would otherwise go on from its middle.
  if (PlayAction(animation, clip) > 0) animation->Rewind(clip);
  player->PlaySound(weapon->get_ShotSound());
  // The shot ends a charge, so the looping charge clip must not start again over it.
  itemAnimationLooping = false;
}

Routine WeaponFiring::DelayedNamedEffect(std::string effectName, float delay) {
  co_await WaitForSeconds(delay);
  player->AttachNamedEffect(effectName);
}

// Shows a burst for a character, or a hole and a spark for anything else. Each pool may be absent
// or have nothing free, and then just its own part is left out.
void WeaponFiring::SpawnHitEffect(bool characterHit, Vector3 position, Quaternion rotation) {
  if (DeviceClass::IsLowEndDevice) return;
  if (characterHit) {
    // He sees the hit by his hearts and the screen's red edge.
    if (IsOnLocalPlayer(position)) return;
    const Ref<EffectRing> ring = EffectPoolsHolder::instance ? EffectPoolsHolder::instance->ringDefault : nullptr;
    if (const auto burst = ring ? ring->NextFree() : nullptr) burst->Activate(false, position, rotation);
    return;
  }
  if (const auto hole = TimedMarkerPool::Instance ? TimedMarkerPool::Instance->NextFree() : nullptr) {
    hole->PlayAt(false, position, rotation);
  }
  if (const auto spark = ImpactSparkPool::instance ? ImpactSparkPool::instance->NextFree() : nullptr) {
    spark->PlayAt(false, position, rotation);
  }
}

}  // namespace quenzo
