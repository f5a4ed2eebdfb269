/*
 * Steers one creature in a per-frame pass: Update asks MayRunHere whether this machine drives it,
 * UpdateTargeting refreshes the target, wanderMode or Decide settles a State, and Carry turns that
 * into movement, an attack or a coroutine. The steps share target, wanderMode, holdStill and the
 * timers, and SetTarget keeps the first two in step. Offline creatures keep one target until it is
 * lost, while networked ones look again every three seconds; Provoke overrides both. Some
 * distances are plain and others squared, so check which one a comparison takes.
 */
#include "game/match/enemies/creature_brain.h"

#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/util/game_util.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/melee_creature.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {
namespace {

constexpr float kRetargetSeconds = 3;
constexpr float kSightSeconds = 1;
constexpr float kTeleportFlashSeconds = 0.2f;
constexpr float kThrowDelayAfterTeleport = 4;
constexpr int kTeleportTries = 5;
// Real distances are zero or more, so -1 cannot clash with one, and the exact == tests work
// because it is passed on unchanged.
constexpr float kNotFound = -1;

// Null both when the target has no PlayerAppearance and when the appearance has no player yet, so
// callers check the result.
Ref<PlayerController> PlayerOf(const Ref<Transform>& target) {
  const Ref<PlayerAppearance> appearance = target->GetComponent<PlayerAppearance>();
  return appearance ? appearance->player : nullptr;
}

int SightMask() {
  return GameUtil::MaskExceptTwoLayers() & ~(1 << 2);
}

}  // namespace

QUENZO_REGISTER(CreatureBrain);

void CreatureBrain::Describe(Schema<CreatureBrain>& schema) {
  schema.Field("wanderRadius", &CreatureBrain::wanderRadius)
      .Field("canTeleport", &CreatureBrain::canTeleport)
      .Field("teleportInterval", &CreatureBrain::teleportInterval)
      .Field("teleportDistance", &CreatureBrain::teleportDistance)
      .Field("teleportEffectPrefab", &CreatureBrain::teleportEffectPrefab)
      .Field("teleportAngle", &CreatureBrain::teleportAngle)
      .Field("teleportOutSound", &CreatureBrain::teleportOutSound)
      .Field("teleportInSound", &CreatureBrain::teleportInSound)
      .Field("firstTargetDelay", &CreatureBrain::firstTargetDelay);
}

CreatureBrain::TargetType CreatureBrain::TypeOf(const Ref<Transform>& target) {
  const Ref<GameObject> object = target->gameObject();
  if (object->CompareTag(TargetTags::kPlayer)) return TargetType::Player;
  if (object->CompareTag(kMatchObjectTag)) return TargetType::MatchObject;
  if (object->CompareTag(TargetTags::kEnemy)) return TargetType::Creature;
  if (object->CompareTag(TargetTags::kPet)) return TargetType::Pet;
  return TargetType::Other;
}

// The point a sight ray is sent towards, chosen by tag. A player without a controller and an
// untagged target both give the world origin, not their own position.
Vector3 CreatureBrain::AimPointOf(const Ref<Transform>& target) {
  switch (TypeOf(target)) {
    case TargetType::Player: {
      const Ref<PlayerController> player = PlayerOf(target);
      return player ? player->transform()->position() : Vector3::zero;
    }
    case TargetType::MatchObject: {
      const Ref<BoxCollider> box = target->GetComponent<BoxCollider>();
      // Half a unit below the top of a box that stands on its position: a box 2 high gives a point
      // 1.5 above it.
      return target->position() + Vector3::up * ((box ? box->size().y : 0) - 0.5f);
    }
    case TargetType::Creature: {
      const Ref<Creature> creature = target->GetComponent<Creature>();
      return creature ? creature->GetAimPoint() : target->position();
    }
    case TargetType::Pet:
      return target->position();
    case TargetType::Other:
      return Vector3::zero;
  }
  return Vector3::zero;
}

// Whether a candidate may be targeted at all, whatever its distance. A player without a controller
// still counts, as there is no cloak to hide him, but a pet needs its behaviour and must be alive.
bool CreatureBrain::IsValid(const Ref<Transform>& candidate, TargetType type) const {
  if (!candidate) return false;
  switch (type) {
    case TargetType::Player: {
      const Ref<PlayerController> player = PlayerOf(candidate);
      return !player || !player->cloak->active;
    }
    case TargetType::MatchObject:
      return candidate->gameObject()->activeInHierarchy();
    case TargetType::Pet: {
      const Ref<PetBehaviour> pet = candidate->GetComponent<PetBehaviour>();
      return pet && pet->get_IsAlive();
    }
    default:
      return true;
  }
}

// Plain distance, not squared, or kNotFound for a null or invalid candidate; callers must test for
// kNotFound before comparing, since -1 would pass as very near.
float CreatureBrain::DistanceTo(const Ref<Transform>& candidate, TargetType type) const {
  if (!IsValid(candidate, type)) return kNotFound;
  return Vector3::Distance(transform()->position(), candidate->position());
}

// Set-up.

void CreatureBrain::Start() {
  networkView = GetComponent<NetworkView>();
  state = State::Nothing;
  creature = GetComponent<Creature>();
  isNetworked = creature && creature->isNetworked;  // The creature beside it settled that as it woke.
  if (!creature) {
    kind = Kind::None;
  } else if (creature.As<MeleeCreature>()) {
    kind = Kind::Melee;
  } else {
    kind = Kind::Other;
  }
  agent = GetComponent<NavMeshAgent>();
  bodyCollider = GetComponentInChildren<BoxCollider>();
  nextWanderTime = -1;
  // A copy owned by another machine only shows the run animation and does not wander, since Update
  // returns early there.
  if (isNetworked && !networkView->isMine()) {
    if (creature) creature->PlayRun();
    wanderMode = false;
  } else {
    SetWanderMode(!holdStill);
  }
  if (kind == Kind::Melee) attackTimer = creature.As<MeleeCreature>()->GetAttackInterval();
  teleportCountdown = teleportInterval;
  if (canTeleport && teleportEffectPrefab) {
    // Made once as a child and kept switched off; FlashTeleportEffect switches this same object on
    // and off for each jump.
    teleportEffect = Instantiate(teleportEffectPrefab, transform());
    teleportEffect->transform()->set_localPosition(Vector3::zero);
    teleportEffect->transform()->set_localRotation(Quaternion::identity);
    teleportEffect->SetActive(false);
  }
  if (agent) agent->Warp(transform()->position() + Vector3::up * agent->baseOffset);
  // Comes after the wander mode was set above: the creature can still wander, but with active off
  // SetTarget ignores every call and so does UpdateTargeting.
  if (SpawnedObjectHolder::IsActive()) active = false;
}

// Targets.

void CreatureBrain::SetTarget(Ref<Transform> newTarget) {
  if (!active) return;
  if (newTarget && newTarget != target) {
    StopAgent();
    if (creature) creature->PlayRun();
  } else if (!newTarget && target) {
    StopAgent();
    if (creature) creature->PlayWalk();
  }
  target = std::move(newTarget);
  // Written directly and not through SetWanderMode, which would reset nextWanderTime and replace
  // the walk animation just started with the run.
  wanderMode = !target && !holdStill;
}

void CreatureBrain::Provoke(Ref<Transform> attacker) {
  SetTarget(std::move(attacker));
  provoked = true;
}

// Acts only on a change, so repeated calls do not restart the animation; nextWanderTime of -1
// makes the next Wander pick a place at once.
void CreatureBrain::SetWanderMode(bool on) {
  if (wanderMode == on) return;
  wanderMode = on;
  if (!on) return;
  nextWanderTime = -1;
  if (creature) creature->PlayRun();
}

// Objects and pets are lost when they become invalid, at any distance. A cloaked player is lost
// even to a provoked creature; being provoked only lifts the range limit. Creatures and untagged
// targets are kept as long as they exist.
bool CreatureBrain::IsTargetLost(const Ref<Transform>& candidate) const {
  if (!candidate) return true;
  const TargetType type = TypeOf(candidate);
  switch (type) {
    case TargetType::MatchObject:
    case TargetType::Pet:
      return !IsValid(candidate, type);
    case TargetType::Creature:
    case TargetType::Other:
      return false;
    case TargetType::Player:
      if (!IsValid(candidate, type)) return true;
      return !provoked &&
             (candidate->position() - transform()->position()).sqrMagnitude() > creature->DetectionRangeSquared();
  }
  return false;
}

// Returns true while provoked, which makes both choosers skip their search. It also returns true
// on the call that finds the attacker lost, so a new search starts on a later call.
bool CreatureBrain::HandleProvoked() {
  if (!provoked) return false;
  if (IsTargetLost(target)) {
    SetTarget(nullptr);
    provoked = false;
  }
  return true;
}

void CreatureBrain::ChooseOfflineTarget() {
  if (HandleProvoked()) return;
  // Once chosen, a target is kept even if another comes nearer. The frame that loses it only
  // clears it, and the search below runs on the next.
  if (hasTarget) {
    if (IsTargetLost(target)) {
      SetTarget(nullptr);
      hasTarget = false;
    }
    return;
  }
  const auto& tracked = MatchSceneInitializer::targetObjects;
  const Ref<Transform> object = !tracked.empty() && tracked.front() ? tracked.front()->transform() : nullptr;
  float objectDistance = DistanceTo(object, TargetType::MatchObject);
  // The first tracked object may itself be a pet: when it is inactive as an object, it is tried
  // again by the pet's own test.
  if (objectDistance == kNotFound) objectDistance = DistanceTo(object, TargetType::Pet);
  const Ref<GameObject> playerObject = GameObject::FindWithTag(TargetTags::kPlayer);
  const Ref<Transform> player = playerObject ? playerObject->transform() : nullptr;
  const float playerDistance = DistanceTo(player, TargetType::Player);
  const Ref<GameObject> petObject = GameObject::FindWithTag(TargetTags::kPet);
  const Ref<Transform> pet = petObject ? petObject->transform() : nullptr;
  float petDistance = DistanceTo(pet, TargetType::MatchObject);
  if (petDistance == kNotFound) petDistance = DistanceTo(pet, TargetType::Pet);

  const float range = creature->detectionRange;
  const auto counts = [range](float distance) { return distance != kNotFound && distance <= range; };
  Ref<Transform> chosen;
  // A tie goes to the object, and a pet is taken only when neither of the others is in range: with
  // range 10, object at 5, player at 7 and pet at 2, the object is chosen.
  if (counts(objectDistance) && counts(playerDistance)) {
    chosen = objectDistance <= playerDistance ? object : player;
  } else if (counts(playerDistance)) {
    chosen = player;
  } else if (counts(objectDistance)) {
    chosen = object;
  } else if (counts(petDistance)) {
    chosen = pet;
  }
  if (!chosen) return;
  SetTarget(chosen);
  hasTarget = true;
}

// Finds the nearest of all players, objects and pets, then checks only that one against the range,
// since the rest are at least as far. With no candidates nearest stays null, DistanceTo gives
// kNotFound and the target is cleared.
void CreatureBrain::ChooseNetworkedTarget() {
  if (HandleProvoked()) return;
  Ref<Transform> nearest;
  TargetType nearestType = TargetType::Other;
  float best = std::numeric_limits<float>::max();
  const auto consider = [&](const Ref<Transform>& candidate, TargetType type) {
    if (!candidate) return;
    const float distance = (candidate->position() - transform()->position()).sqrMagnitude();
    // Compares squared distances, which order the same way without a root. The strict < keeps the
    // earlier candidate on a tie, so players win over objects and objects over pets.
    if (distance < best) {
      best = distance;
      nearest = candidate;
      nearestType = type;
    }
  };
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->cloak->active && player->myTransform) consider(player->myTransform, TargetType::Player);
  }
  for (const Ref<GameObject>& object : MatchSceneInitializer::targetObjects) {
    if (object && IsValid(object->transform(), TargetType::MatchObject)) {
      consider(object->transform(), TargetType::MatchObject);
    }
  }
  for (const Ref<GameObject>& pet : MatchSceneInitializer::petObjects) {
    if (pet && IsValid(pet->transform(), TargetType::Pet)) consider(pet->transform(), TargetType::Pet);
  }
  const float distance = DistanceTo(nearest, nearestType);
  if (distance != kNotFound && distance <= creature->detectionRange && !IsTargetLost(nearest)) {
    SetTarget(nearest);
  } else {
    SetTarget(nullptr);
  }
}

// Each frame.

bool CreatureBrain::MayRunHere() {
  if (MatchNetworkPlayer::IsMultiplayer() && agent) agent->set_enabled(Multiplayer::isMaster());
  if (!isNetworked) return true;
  const Ref<NetworkedEnemyHost> host = NetworkedEnemyHost::instance;
  if (!host) return false;
  if (host->IsRunning()) return networkView->isMine();
  if (Multiplayer::isMaster() && creature) creature->Despawn();
  return false;
}

void CreatureBrain::UpdateTargeting() {
  if (!active || !creature) return;
  if (isNetworked) {
    retargetTimer -= Time::deltaTime();
    if (retargetTimer > 0) return;
    retargetTimer = kRetargetSeconds;
    ChooseNetworkedTarget();
    return;
  }
  // Counts down once at the start; from then on it stays at or below zero and the offline choice
  // runs every frame.
  firstTargetDelay -= Time::deltaTime();
  if (firstTargetDelay <= 0) ChooseOfflineTarget();
}

// Targeting comes before the decision so that a target found or lost this frame already counts.
// Decide uses creature and target unchecked and relies on the test made here.
void CreatureBrain::Update() {
  if (!MayRunHere()) return;
  UpdateTargeting();
  if (wanderMode) {
    state = State::Wander;
  } else if (creature && !creature->isDead && target) {
    state = Decide();
  } else {
    state = State::Nothing;
  }
  Carry(state);
  if (creature && creature->isDead) {
    if (creature->isSinking) creature->Sink();
    if (!agentStopped && agent) {
      agent->set_enabled(false);
      agentStopped = true;
    }
  }
  ApplyPullZones();
}

CreatureBrain::State CreatureBrain::Decide() {
  if (canTeleport) {
    if (teleportCountdown > 0) teleportCountdown -= Time::deltaTime();
    if (teleportCountdown <= 0) {
      // Restarted before returning, so Carry starts one Teleport coroutine per interval and not
      // one each frame. With an interval of 2 and frames of 0.5 s, the fourth frame brings the
      // countdown to 0 and jumps. It runs down only while there is a target and no wandering.
      teleportCountdown = teleportInterval;
      return State::Teleport;
    }
  }
  // Squared, and measured from one unit above the creature's position; IsInAttackRange is given
  // this squared value.
  const float distance = (transform()->position() + Vector3::up - target->position()).sqrMagnitude();
  // While holdStill is set, as during a teleport, a creature that cannot attack stands instead of
  // walking off.
  const State away = holdStill ? State::Idle : State::Chase;
  if (!creature->IsInAttackRange(distance)) return away;
  // These kinds attack on range alone; the others also need a clear line to the target, and close
  // in when they have none.
  if (kind == Kind::Melee || kind == Kind::None) return State::Attack;
  return InSight() ? State::Attack : away;
}

// Casts a ray at most once a second and returns the remembered answer in between, so sight can be
// up to a second old, or older if the creature was out of range, because the timer runs only while
// this is called.
bool CreatureBrain::InSight() {
  sightTimer -= Time::deltaTime();
  if (sightTimer > 0) return hasLineOfSight;
  sightTimer = kSightSeconds;
  const Vector3 from = creature->GetAimPoint();
  const Vector3 to = AimPointOf(target);
  RaycastHit hit;
  const std::string& tag = target->gameObject()->tag();
  // The hit counts if the root of what was struck carries the target's tag, so a collider deep in
  // the target's hierarchy is enough. A ray that hits nothing means no sight.
  hasLineOfSight = Physics::Raycast(from, (to - from).normalized(), hit, creature->SightRayLength(), SightMask()) &&
                   hit.collider->transform()->root()->gameObject()->CompareTag(tag);
  return hasLineOfSight;
}

void CreatureBrain::Carry(State decided) {
  switch (decided) {
    case State::Wander:
      Wander();
      break;
    case State::Chase:
      Chase();
      break;
    case State::Attack:
      Attack();
      break;
    case State::Idle:
      // Starts the idle animation once per stand; Chase and Attack clear the flag so that the next
      // stand plays it again.
      if (!std::exchange(isIdle, true) && creature) creature->PlayIdle();
      break;
    case State::Teleport:
      StartCoroutine(&CreatureBrain::Teleport);
      break;
    case State::Nothing:
      break;
  }
}

void CreatureBrain::Wander() {
  if (!wanderMode || nextWanderTime > Time::time() || !agent || !creature) return;
  StopAgent();
  const Vector3 position = transform()->position();
  const float x = Random::Range(-wanderRadius, wanderRadius);
  const float z = Random::Range(-wanderRadius, wanderRadius);
  wanderTarget = position + Vector3{x, 0, z};
  const float speed = creature->GetWanderSpeed();
  // Waits as long as the straight way should take: a place 6 units off at speed 2 gives 3 s. A
  // speed of zero would divide by zero, so it waits 1 s instead.
  nextWanderTime = Time::time() + (speed > 0 ? Vector3::Distance(position, wanderTarget) / speed : 1);
  if (!agent->SetDestination(wanderTarget)) {
    // An unreachable place leaves the time in the past, so another random place is tried next
    // frame.
    nextWanderTime = 0;
    return;
  }
  creature->LookAt(wanderTarget);
  agent->speed = speed;
}

void CreatureBrain::Chase() {
  isIdle = false;
  if (!agent) return;
  // Undoes what Attack switched off; without it the creature would slide along its path without
  // turning.
  agent->updateRotation = true;
  const bool onLink = agent->isOnOffMeshLink();
  agent->speed = creature->useOffMeshSpeed && onLink ? creature->offMeshSpeed : creature->GetChaseSpeed();
  agent->SetDestination(target->position());
  // Refilled on each frame of the chase, so the first blow lands a full attack interval after the
  // creature comes into range, not on arrival.
  if (kind == Kind::Melee) attackTimer = creature.As<MeleeCreature>()->GetAttackInterval();
  creature->PlayRun();
}

void CreatureBrain::Attack() {
  isIdle = false;
  StopAgent();
  // The creature faces its target, not the way it last walked.
  if (agent) agent->updateRotation = false;
  // Uses the creature's own height so that it turns without tilting up or down.
  creature->LookAt(target->position().x, transform()->position().y, target->position().z);
  creature->PlayAttack();
  // Timed damage from here is for the melee kind; for the others this method stops, turns and
  // plays the attack.
  if (kind != Kind::Melee) return;
  attackTimer -= Time::deltaTime();
  if (attackTimer > 0) return;
  creature->DealDamage(target->gameObject());
  attackTimer = creature.As<MeleeCreature>()->GetAttackInterval();
}

// An agent on an off-mesh link keeps its path, so it finishes the crossing instead of halting
// midway.
void CreatureBrain::StopAgent() {
  if (agent && agent->enabled() && agent->hasPath() && !agent->isOnOffMeshLink()) agent->ResetPath();
}

void CreatureBrain::ApplyPullZones() {
  for (const Ref<RangeFalloff>& zone : MatchSceneInitializer::effectZones) {
    if (!zone) continue;
    const Vector3 offset = zone->transform()->position() - transform()->position();
    // Evaluate takes the squared distance. A positive result draws the creature towards the zone
    // and a negative one pushes it away: a pull of 2 over a 0.02 s frame moves it 0.04 units.
    const float pull = zone->Evaluate(offset.sqrMagnitude());
    if (pull != 0)
      transform()->set_position(transform()->position() + offset.normalized() * (pull * Time::deltaTime()));
  }
}

// Teleporting.

Routine CreatureBrain::Teleport() {
  holdStill = true;
  StartCoroutine(&CreatureBrain::FlashTeleportEffect);
  creature->voice.PlayOneShot(teleportOutSound);
  co_await WaitForSeconds(kTeleportFlashSeconds);
  bool warped = false;
  // The target is tested again on each try because it may have gone during the wait, and
  // TeleportDestination reads it unchecked. Each try draws a new place; if none can be warped to,
  // the creature goes to the world origin.
  for (int attempt = 0; attempt < kTeleportTries && !warped && target; ++attempt) {
    warped = agent && agent->Warp(TeleportDestination());
  }
  if (!warped && agent) agent->Warp(Vector3::zero);
  creature->DelayThrow(kThrowDelayAfterTeleport);
  StartCoroutine(&CreatureBrain::FlashTeleportEffect);
  creature->voice.PlayOneShot(teleportInSound);
  co_await WaitForSeconds(kTeleportFlashSeconds);
  holdStill = false;
}

Routine CreatureBrain::FlashTeleportEffect() {
  if (!teleportEffect) co_return;
  teleportEffect->SetActive(true);
  co_await WaitForSeconds(kTeleportFlashSeconds);
  // Checked again since the effect may have been destroyed during the wait.
  if (teleportEffect) teleportEffect->SetActive(false);
}

Vector3 CreatureBrain::TeleportDestination() const {
  const float reach = creature->attackRange;
  // Counted from the attack range outwards: a range of 3 with distances 1 and 2 lands 4 to 5 units
  // from the target.
  const float r = Random::Range(reach + teleportDistance[0], reach + teleportDistance[1]);
  const int side = WaveRules::Get().CreatureTeleportSide(Random::value());
  const Vector3 forward = target->forward();
  // Flips the world z only: a facing of (0, 0, 1) becomes (0, 0, -1), behind the target, while (1,
  // 0, 0) stays as it is.
  const Vector3 mirrored = {forward.x, forward.y, -forward.z};
  // The first two places turn one way and the last two the other; the middle two go along his facing mirrored.
  const Quaternion turn = Quaternion::Euler(0, side < 2 ? teleportAngle : -teleportAngle, 0);
  const Vector3 along = side == 1 || side == 2 ? mirrored : forward;
  return target->position() + turn * (along * r);
}

}  // namespace quenzo
