// What a projectile does each frame, by kind, and what it does when it touches something.
#include <limits>

#include "engine/animation/animation.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/enemies/creature.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {
namespace {

constexpr float kJumpDistanceSquared = 3000;
constexpr float kFollowRate = 5;
constexpr float kSteerForce = 27;
constexpr float kHomingForce = 9;
constexpr float kHomingAngle = 45;
constexpr float kLevelRate = 2;
constexpr float kDroneForceCap = 8;
constexpr float kStickOffset = 0.035f;
constexpr float kFloorMineSlope = 30;
constexpr float kStuckFuse = 2;
constexpr float kDroneFieldSlow = 0.5f;
constexpr char kSpecialTargetTag[] = "Chest";
constexpr char kStickClip[] = "Stick";

bool InMatch() {
  return MatchType::Current().IsMultiplayer;
}

std::vector<Ref<Transform>> Candidates() {
  return TargetScan::EnumerateTargets(PlayerController::Local());
}

}  // namespace

bool WeaponProjectile::IsTargetGone(const Ref<Transform>& target) {
  if (!target) return true;
  if (const Ref<PlayerAppearance> body = target->GetComponent<PlayerAppearance>()) {
    return !body->player || body->player->get_IsDead();
  }
  if (const Ref<NetworkedDeployable> deployable = target->GetComponent<NetworkedDeployable>()) {
    return deployable->IsDead();
  }
  if (const Ref<Creature> creature = target->GetComponent<Creature>()) return creature->IsDead();
  if (const Ref<IDamageable> damageable = target->GetComponent<IDamageable>()) return damageable->IsDead();
  return true;
}

bool WeaponProjectile::IsDamageable(const Ref<GameObject>& object) {
  return object && object->GetComponent<IDamageable>();
}

// Each frame.

void WeaponProjectile::Update() {
  if (!owner) ResolveOwner();
  if (InMatch() && !isMine) {
    if (!isActive) return;
    FollowNetworkPosition();
    if (Kind() == ProjectileKind::Drone) ApplyDroneField();
    return;
  }
  if (!model) return;
  switch (model->kind) {
    case ProjectileKind::Guided:
    case ProjectileKind::Dart:
      return SteerToAimPoint();
    case ProjectileKind::Chain:
      return UpdateChain();
    case ProjectileKind::Homing:
    case ProjectileKind::Critter:
      return HomeOnTarget();
    case ProjectileKind::Sticky:
    case ProjectileKind::Tripwire:
      return UpdateStickyCharge();
    case ProjectileKind::Pylon:
      return UpdateZapper();
    case ProjectileKind::Drone:
      return UpdateDrone();
    case ProjectileKind::Mine:
      return UpdateMine();
    default:
      return;
  }
}

void WeaponProjectile::FollowNetworkPosition() {
  const Vector3 position = cachedTransform->position();
  if ((position - networkPosition).sqrMagnitude() > kJumpDistanceSquared) {
    cachedTransform->set_position(networkPosition);
  } else {
    cachedTransform->set_position(Vector3::Lerp(position, networkPosition, kFollowRate * Time::deltaTime()));
  }
}

void WeaponProjectile::ApplyDroneField() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!isActive || !isDeployed || !model || !local || !owner || !local->myTransform) return;
  if (ModeFlags::Current().isCoop) return;
  if (MatchModeState::IsTeamMode() && owner->get_Team() == local->get_Team()) return;
  if (!IsWithinRange(local->myTransform->position(), cachedTransform->position(), model->range)) return;
  nextActionTime = Time::time() + model->interval;
  local->statuses->ApplySlowLocal(kDroneFieldSlow, model->interval);
}

void WeaponProjectile::SteerToAimPoint() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!isActive || !local || local->get_IsDead() || !body) return;
  const Vector3 position = cachedTransform->position();
  const Vector3 aim = local->GetAimPoint(position);
  body->AddForce((aim - position).normalized() * kSteerForce);
  body->velocity = body->velocity.normalized() * model->speed;
  if (body->velocity.sqrMagnitude() > 1e-6f) cachedTransform->set_rotation(Quaternion::LookRotation(body->velocity));
}

void WeaponProjectile::HomeOnTarget() {
  if (!isActive || !body) return;
  if (model->kind == ProjectileKind::Critter) {
    const float rate = kLevelRate * Time::deltaTime();
    const Quaternion level = Quaternion::Euler(0, cachedTransform->eulerAngles().y, 0);
    cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), level, rate));
    const Vector3 velocity = body->velocity;
    body->velocity = Vector3::Lerp(velocity, {velocity.x, 0, velocity.z}, rate);
  }
  const float reach = model->range + 1;
  if (IsTargetGone(homingTarget) ||
      (homingTarget->position() - cachedTransform->position()).sqrMagnitude() > reach * reach) {
    homingTarget = FindTarget(homingTarget, model->range, kHomingAngle);
  }
  if (!homingTarget) return;
  Vector3 aim = homingTarget->position();
  for (const Ref<Transform>& child : homingTarget->children()) {
    if (const Ref<BoxCollider> box = child->GetComponent<BoxCollider>()) {
      aim = aim + box->center();
      break;
    }
  }
  body->AddForce((aim - cachedTransform->position()).normalized() * kHomingForce);
  body->velocity = body->velocity.normalized() * model->speed;
  if (body->velocity.sqrMagnitude() > 1e-6f) cachedTransform->set_rotation(Quaternion::LookRotation(body->velocity));
}

Ref<Transform> WeaponProjectile::FindTarget(const Ref<Transform>& skipped, float range, float maxAngle) const {
  Ref<Transform> best;
  float bestDistance = std::numeric_limits<float>::max();
  const Vector3 position = cachedTransform->position();
  const Vector3 heading = body ? body->velocity.normalized() : cachedTransform->forward();
  for (const Ref<Transform>& candidate : Candidates()) {
    if (!candidate || candidate == skipped) continue;
    const Vector3 offset = candidate->position() - position;
    if (maxAngle < 180 && Vector3::Angle(heading, offset.normalized()) > maxAngle) continue;
    const float distance = offset.sqrMagnitude();
    if (distance >= bestDistance || distance >= range * range) continue;
    RaycastHit hit;
    if (!Physics::Raycast(position, offset.normalized(), hit, range, PlayerController::HitLayerMask())) continue;
    if (!hit.collider || !hit.collider->gameObject()) continue;
    if (hit.collider->transform()->root() != candidate) continue;
    best = candidate;
    bestDistance = distance;
  }
  return best;
}

void WeaponProjectile::UpdateChain() {
  if (chainTarget) {
    if (body) body->isKinematic = true;
    nextChainTarget = FindTarget(chainTarget, model->chainRange, 180);
    if (!nextChainTarget) {
      cachedTransform->set_position(chainTarget->position());
      chainTimer -= Time::deltaTime();
      if (chainTimer <= 0) {
        bounceCount += 1;
        if (bounceCount > model->maxBounces) {
          StartCoroutine(ExplodeRoutine(nullptr));
        } else {
          StartCoroutine(HitRoutine(nullptr));
        }
        chainTimer = chainInterval;
      }
    } else {
      chainTarget = nullptr;
    }
  }
  if (!nextChainTarget) return;
  if (IsTargetGone(nextChainTarget)) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  const float rate = kFollowRate * Time::deltaTime();
  cachedTransform->set_position(Vector3::Lerp(cachedTransform->position(), nextChainTarget->position(), rate));
}

bool WeaponProjectile::SurfaceMoved() const {
  return stuckTo && (stuckTo->position() - stuckToPosition).sqrMagnitude() >= 9.9999994e-11f;
}

void WeaponProjectile::UpdateStickyCharge() {
  if (!isActive || !body || !body->isKinematic) return;
  if (SurfaceMoved()) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  for (const Ref<Transform>& candidate : Candidates()) {
    if (candidate && IsWithinRange(candidate->position(), cachedTransform->position(), model->range)) {
      StartCoroutine(ExplodeRoutine(nullptr));
      return;
    }
  }
}

void WeaponProjectile::HitInRange(HitKind kind, float amount) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  for (const Ref<Transform>& candidate : Candidates()) {
    if (!candidate || !IsWithinRange(candidate->position(), cachedTransform->position(), model->range)) continue;
    nextActionTime = Time::time() + model->interval;
    local->damageDealer->DamageGameObject(candidate->gameObject(), weaponName, model->weaponId, kind, amount);
  }
}

void WeaponProjectile::UpdateZapper() {
  if (!isActive || !body || !body->isKinematic) return;
  if (SurfaceMoved()) {
    StartCoroutine(ExplodeRoutine(nullptr));
    return;
  }
  if (nextActionTime > Time::time()) return;
  HitInRange(HitKind::Poison, hitDamage * model->damageFactor);
}

void WeaponProjectile::UpdateDrone() {
  if (!isActive || !isDeployed || !body) return;
  const float rate = kLevelRate * Time::deltaTime();
  const Quaternion level = Quaternion::Euler(0, cachedTransform->eulerAngles().y, 0);
  cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), level, rate));
  body->angularVelocity = Vector3::zero;
  const Vector3 offset = hoverAnchor - cachedTransform->position();
  const float distance = offset.sqrMagnitude();
  body->AddForce(offset.normalized() * std::min(kDroneForceCap, distance));
  body->velocity = body->velocity.normalized() * std::clamp(distance, 0.f, model->speed);
  if (nextActionTime > Time::time()) return;
  HitInRange(model->hitKind, hitDamage);
}

void WeaponProjectile::UpdateMine() {
  if (!isActive) return;
  if (!isDeployed) {
    cachedTransform->set_rotation(Quaternion::identity);
    if (body) body->angularVelocity = Vector3::zero;
    return;
  }
  for (const Ref<Transform>& candidate : Candidates()) {
    if (candidate && IsWithinRange(candidate->position(), cachedTransform->position(), model->range)) {
      StartCoroutine(ExplodeRoutine(nullptr));
      return;
    }
  }
}

// Contacts.

bool WeaponProjectile::ShouldIgnoreContact(const Ref<GameObject>& object) const {
  if (!isActive || !object) return true;
  if (InMatch() && !isMine) return true;
  if (object->name() == kBarrierName || object->name() == kSensorName) return true;
  if (object->CompareTag(kBonusZoneTag) || object->CompareTag(kEnemyZoneTag)) return true;
  // Nor do the other trigger volumes and the pickups: a shot through a spawn area flies on.
  if (object->layer() == LayerMask::NameToLayer(kSensorLayer)) return true;
  const Ref<PlayerController> local = PlayerController::Local();
  if (local && local->myTransform) {
    if (object->transform()->root() == local->myTransform->root()) return true;
    // Nor the thrower's own pet, which walks beside him.
    const Ref<PetBehaviour> pet = local->petKeeper->get_Pet();
    if (pet && object->transform()->root() == pet->transform()) return true;
  }
  if (!model) return true;
  switch (model->kind) {
    case ProjectileKind::BulletBlast:
    case ProjectileKind::Vortex:
    case ProjectileKind::Gas:
    case ProjectileKind::Drone:
    case ProjectileKind::Storm:
      return true;
    case ProjectileKind::Grenade:
    case ProjectileKind::Ghost:
      return !IsDamageable(object->transform()->root()->gameObject());
    default:
      return false;
  }
}

void WeaponProjectile::OnCollisionEnter(const Collision& collision) {
  if (ShouldIgnoreContact(collision.gameObject)) return;
  const ProjectileKind kind = model->kind;
  const bool sticks = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                      kind == ProjectileKind::Tripwire || kind == ProjectileKind::Hopper;
  if (sticks && !IsDamageable(collision.transform->root()->gameObject())) return Stick(collision);
  if (kind == ProjectileKind::Mine) return;
  HandleHit(collision.collider);
}

void WeaponProjectile::Stick(const Collision& collision) {
  if (collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts.front();
  if (model->kind == ProjectileKind::Hopper && Vector3::Angle(contact.normal, Vector3::up) > kFloorMineSlope) return;
  if (isDeployed) return;
  isDeployed = true;
  cachedTransform->set_position(contact.point + contact.normal * kStickOffset);
  if (model->kind == ProjectileKind::Tripwire)
    cachedTransform->set_rotation(Quaternion::FromToRotation(Vector3::up, contact.normal));
  if (model->kind == ProjectileKind::Hopper)
    cachedTransform->set_rotation(Quaternion::FromToRotation(Vector3::up, Vector3::back));
  if (body) body->isKinematic = true;
  stuckTo = collision.transform;
  stuckToPosition = stuckTo ? stuckTo->position() : Vector3::zero;
  ShowStuck();
  SendStuckPosition();
}

void WeaponProjectile::SendStuckPosition() {
  if (!InMatch() || !isMine || !networkView) return;
  const Vector3 at = cachedTransform->position();
  networkView->RPC(&WeaponProjectile::SetStuckPosition, RpcTarget::Others, at.x, at.y, at.z);
}

void WeaponProjectile::OnTriggerEnter(Ref<Collider> other) {
  if (!other || ShouldIgnoreContact(other->gameObject())) return;
  const ProjectileKind kind = model->kind;
  const Ref<GameObject> root = other->transform()->root()->gameObject();
  const bool picky = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                     kind == ProjectileKind::Tripwire || kind == ProjectileKind::Mine || kind == ProjectileKind::Hopper;
  if (picky && !IsDamageable(root)) return;
  if (kind == ProjectileKind::Hopper && !isStuckToPlayer) {
    const Ref<PlayerDamageReceiver> receiver = root->GetComponent<PlayerDamageReceiver>();
    if (receiver && receiver->player && receiver->CanBeHitBy(PlayerController::Local()))
      StickToPlayer(receiver->player);
  }
  if (isStuckToPlayer) return;
  HandleHit(other);
}

void WeaponProjectile::HandleHit(const Ref<Collider>& struck) {
  const Ref<GameObject> object = struck->gameObject();
  const Ref<Transform> root = object->transform()->root();
  const ProjectileKind kind = model->kind;
  if (kind == ProjectileKind::Bouncing || kind == ProjectileKind::Chain) {
    const Ref<NetworkedDeployable> gadget =
        object->CompareTag(TargetTags::kDeployable) ? object->GetComponent<NetworkedDeployable>() : nullptr;
    const bool special = root->gameObject()->CompareTag(kSpecialTargetTag) ||
                         (gadget && gadget->get_Kind() == DeployableKind::ShieldWall);
    if (special) {
      StartCoroutine(ExplodeRoutine(struck));
      return;
    }
    if (kind == ProjectileKind::Bouncing || !MatchSceneInitializer::IsEnemyOf(root)) return;
    chainTarget = root;
    chainTimer = chainInterval;
    bounceCount += 1;
    if (bounceCount > model->maxBounces) {
      StartCoroutine(ExplodeRoutine(nullptr));
    } else {
      StartCoroutine(HitRoutine(nullptr));
    }
    return;
  }
  if (kind == ProjectileKind::Skewer) {
    StartCoroutine(HitRoutine(struck));
    return;
  }
  const bool anchored = kind == ProjectileKind::Sticky || kind == ProjectileKind::Pylon ||
                        kind == ProjectileKind::Tripwire || kind == ProjectileKind::Mine;
  if (anchored && body && body->isKinematic) return;
  StartCoroutine(ExplodeRoutine(struck));
}

void WeaponProjectile::StickToPlayer(Ref<PlayerController> player) {
  CancelInvoke(&WeaponProjectile::Detonate);
  CancelInvoke(&WeaponProjectile::PopUp);
  Invoke(&WeaponProjectile::Detonate, kStuckFuse);
  if (!model || !player || !player->myTransform) return;
  if (body) body->isKinematic = true;
  isStuckToPlayer = true;
  cachedTransform->SetParent(player->myTransform, true);
  ShowStuck();
  if (!InMatch() || !isMine || !networkView || !player->networkIdentity) return;
  const Vector3 local = cachedTransform->localPosition();
  networkView->RPC(&WeaponProjectile::StickToPlayerById, RpcTarget::Others, player->networkIdentity->get_Id(), local.x,
                   local.y, local.z);
}

void WeaponProjectile::StickToPlayerById(int id, float x, float y, float z) {
  // Only the projectile's own thrower may say whom it clings to.
  if (InMatch() && (isMine || !networkView || Multiplayer::CurrentMessage().sender.ID != networkView->ownerId()))
    return;
  isActive = false;
  if (const Ref<Collider> own = GetComponent<Collider>()) own->set_enabled(false);
  const auto found = std::ranges::find_if(MatchSceneInitializer::players, [id](const Ref<PlayerController>& player) {
    return player && player->networkIdentity && player->networkIdentity->get_Id() == id;
  });
  if (found == MatchSceneInitializer::players.end()) return;
  const Ref<PlayerController> player = *found;
  if (!player->myTransform) return;
  // The one it clings to feels it lift him.
  if (player == PlayerController::Local()) player->statuses->ApplyStatusLocal(StatusKind::Lifted, 1);
  cachedTransform->SetParent(player->myTransform, false);
  cachedTransform->set_localPosition({x, y, z});
  ShowStuck();
}

void WeaponProjectile::ShowStuck() {
  if (!model) return;
  if (model->flightVisual) model->flightVisual->SetActive(false);
  if (model->stuckVisual) model->stuckVisual->SetActive(true);
  if (const Ref<Animation> animation = model->GetComponent<Animation>()) animation->Play(kStickClip);
}

void WeaponProjectile::SetStuckPosition(float x, float y, float z) {
  if (!IsFromOwner()) return;
  cachedTransform->set_position({x, y, z});
  ShowStuck();
}

// The owner's state, for the others' copies.

void WeaponProjectile::OnPlayerJoined(NetworkPlayer player) {
  SendStateTo(player);
}

void WeaponProjectile::OnPlayerConnected(NetworkPlayer player) {
  SendStateTo(player);
}

void WeaponProjectile::SendStateTo(NetworkPlayer player) {
  // A pooled projectile that waits for its next launch has nothing to tell.
  if (!InMatch() || !isMine || !networkView || hasExploded || weaponName.empty()) return;
  if (!gameObject()->activeInHierarchy()) return;
  const Vector3 at = cachedTransform->position();
  if (charge == 1) {
    networkView->RPC(&WeaponProjectile::ConfigureDefault, player, weaponName, pushRadius, at.x, at.y, at.z);
  } else {
    networkView->RPC(&WeaponProjectile::Configure, player, weaponName, pushRadius, at.x, at.y, at.z, charge);
  }
  // A launched projectile's set-up activates it; a held throwable waits to be told it was thrown.
  if (isActive && IsHeldThrowable(weaponName)) networkView->RPC(&WeaponProjectile::Activate, player);
}

void WeaponProjectile::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (stream.isWriting()) {
    // Until it is thrown or launched there is nothing to follow: a projectile in hand rides on its thrower's hand.
    if (!isActive) return;
    Vector3 position = cachedTransform->position();
    Quaternion rotation = cachedTransform->rotation();
    stream.Serialize(position);
    stream.Serialize(rotation);
    return;
  }
  Vector3 position;
  Quaternion rotation;
  stream.Serialize(position);
  stream.Serialize(rotation);
  networkPosition = position;
  cachedTransform->set_rotation(rotation);
  if (std::exchange(firstSync, false)) cachedTransform->set_position(position);
}

}  // namespace quenzo
