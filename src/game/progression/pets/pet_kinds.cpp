/*
 * Moves a pet towards its owner or its target, on foot over the navigation mesh or through the air
 * along a trail of sampled positions. Each kind builds its own follow and chase states; a state
 * decides every tick whether to keep moving or to hand over to guard, attack or return, and the
 * pet class carries out the movement. A walking pet's state gives it a point now and then, which
 * the agent takes or, failing that, Update walks to in a straight line. A flying pet's state
 * begins a trail on entry, moves along it each tick and ends it on exit.
 */
#include "game/progression/pets/pet_kinds.h"

#include <algorithm>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_time.h"
#include "game/items/pets/definition_record.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/pets/pet_reach.h"
#include "game/progression/pets/position_trail.h"

namespace quenzo {
namespace {

constexpr float kReplanSeconds = 0.3f;
// Shared by the walking chase and by the flying pet's stuck watch.
constexpr float kStuckSeconds = 1;
constexpr float kArrivalTolerance = 0.1f;

// Null when the list is empty, in which case GetFollowPoint falls back to the owner's own
// position. The caller must have checked the owner first.
Ref<Transform> Anchor(const Ref<PlayerController>& owner, bool flying) {
  const std::vector<PetAnchor>& anchors = flying ? owner->petKeeper->airAnchors : owner->petKeeper->groundAnchors;
  return anchors.empty() ? nullptr : anchors.front().anchor;
}

// Follow (2) and chase (3) of a walking pet.
template <class Kind>
class MoveState : public MachineState<PetStateId> {
 public:
  // The base is initialised before the member, so it reads owner before the move empties it.
  MoveState(PetStateId id, Ref<Kind> owner) : MachineState(id, owner), pet(std::move(owner)) {}

  void Enter(PetStateId) override {
    // Starting with the timer full makes the first Step plan at once instead of after 0.3 seconds.
    sinceReplan = kReplanSeconds;
    stuckFor = 0;
    planned = false;
    if (get_Id() != PetStateId::Chase) return;
    // The target may be gone by the time the chase begins. Returning here keeps the owner test
    // below from asking for a second change of state.
    if (!pet->GetDestinationPosition()) return ChangeState(PetStateId::Guard);
    if (const Ref<PlayerController> owner = pet->get_Owner(); owner && owner->get_IsDead())
      ChangeState(PetStateId::Return);
  }

  // Without this a straight target would outlive the state, and Update would go on walking to it
  // during guard or attack.
  void Exit(PetStateId) override { Halt(); }

  void Tick() override {
    const DefinitionRecord& definition = *pet->get_Definition();
    const Vector3 position = pet->get_CachedTransform()->position();
    // Asked for before the owner is tested, which works because GetFollowPoint gives back the
    // pet's own position when there is no owner.
    const Vector3 followPoint = pet->GetFollowPoint(position);
    const Ref<PlayerController> owner = pet->get_Owner();
    if (!owner || !owner->myTransform || !pet->get_IsAlive()) {
      ChangeState(PetStateId::Guard);
      return;
    }
    if (get_Id() == PetStateId::Chase) return TickChase(definition, position, *owner);
    // The order of the tests decides the state: too far away or a dead owner comes before a
    // target, and a target before being near, so a pet already beside its owner still leaves to
    // chase.
    if (!PetReach::IsWithin(position, followPoint, definition.LeashDistance)) {
      ChangeState(PetStateId::Return);
      return;
    }
    if (owner->get_IsDead()) {
      ChangeState(PetStateId::Return);
    } else if (pet->GetDestinationPosition()) {
      ChangeState(PetStateId::Chase);
    } else if (PetReach::IsWithin(position, followPoint, definition.FollowDistance)) {
      ChangeState(PetStateId::Guard);
    } else if (!pet->CanWalkToOwner()) {
      // Switched off, or the way round is too long: it comes back beside the owner, once he has landed.
      ChangeState(PetStateId::Return);
    } else {
      // The stop lies well inside the ring that ends the state. With a FollowDistance of 3 the pet
      // heads for 1.5 from the point and guards once within 3, so it does not halt just outside
      // the ring and stay in this state.
      Step(followPoint, definition.FollowDistance * 0.5f, owner->myTransform->gameObject());
    }
  }

 private:
  // Runs at the target while it is in sight and the owner near; in a game of one player, a target that cannot be
  // walked to is reached by appearing beside it.
  void TickChase(const DefinitionRecord& definition, Vector3 position, const PlayerController& owner) {
    // Both forms are needed: the position for distances and steps, the transform for the sight
    // test and the warp.
    const std::optional<Vector3> target = pet->GetDestinationPosition();
    const Ref<Transform> destination = pet->targeting.get_Destination();
    if (!target || !destination) return ChangeState(PetStateId::Guard);
    if (!pet->targeting.HasLineOfSight(destination->gameObject(), PetReach::SightDistance()))
      return ChangeState(PetStateId::Guard);
    // The leash is measured here from the owner himself, not from the follow point as when
    // following.
    if (!PetReach::IsWithin(position, owner.myTransform->position(), definition.LeashDistance))
      return ChangeState(PetStateId::Return);
    if (PetReach::IsWithin(position, *target, definition.AttackEnterDistance)) {
      // A bite still under way holds the pet where it is.
      if (!pet->attack.inProgress) ChangeState(PetStateId::Attack);
      return;
    }
    if (pet->ShouldWarpTo(destination)) {
      pet->WarpTo(*target);
      // The jump is not walking, so time spent still before it must not count towards giving up.
      stuckFor = 0;
      return;
    }
    Step(*target, kArrivalTolerance, destination->gameObject());
    // Only an unbroken second without motion ends the chase. At 0.25 seconds a frame, four still
    // frames in a row send the pet back, while one moving frame among them starts the count again.
    stuckFor = pet->motion.IsMoving() ? 0 : stuckFor + Time::deltaTime();
    if (stuckFor >= kStuckSeconds) ChangeState(PetStateId::Return);
  }

  // Plans at most once per 0.3 seconds: at 0.125 seconds a tick, every third tick. The first plan
  // needs no line of sight, later ones do. While sight is blocked the old plan stands and the
  // timer keeps its value, so the pet plans again on the first tick that sees the goal.
  void Step(Vector3 point, float stop, const Ref<GameObject>& seen) {
    sinceReplan += Time::deltaTime();
    if (sinceReplan >= kReplanSeconds && (!planned || pet->targeting.HasLineOfSight(seen, PetReach::SightDistance()))) {
      sinceReplan = 0;
      planned = true;
      Plan(point, stop);
    }
  }

  void Plan(Vector3 point, float stop) { pet->Head(point, stop); }

  void Halt() { pet->Halt(); }

  Ref<Kind> pet;
  float sinceReplan = 0;
  float stuckFor = 0;
  bool planned = false;
};

// Following, the pet runs the faster the farther it fell behind; chasing, never faster than its own speed.
float MoveSpeed(const PetBehaviour& pet) {
  // With a stat of 4 and a factor of 1.5 the pet follows at 6 but chases at 4; with a factor of
  // 0.5 it moves at 2 in both states. The definition must be set.
  const float stat = pet.get_Definition()->get_MoveSpeed();
  const float speed = stat * pet.following.SpeedFactor();
  return pet.CurrentStateId() == PetStateId::Chase ? std::clamp(speed, 0.0f, stat) : speed;
}

}  // namespace

QUENZO_REGISTER(FlyingPetBehaviour);
QUENZO_REGISTER(GroundPetBehaviour);

// ---- FlyingPetBehaviour.

namespace {

// Follow (2) and chase (3) of a flying pet: both fly along the trail, of the owner or of the aim point.
class FlyingMoveState : public MachineState<PetStateId> {
 public:
  FlyingMoveState(PetStateId id, Ref<FlyingPetBehaviour> owner) : MachineState(id, owner), pet(std::move(owner)) {}

  void Enter(PetStateId) override {
    const Ref<PlayerController> owner = pet->get_Owner();
    if (get_Id() == PetStateId::Follow) {
      // The trail is made of the owner's positions, so following begins only with him in sight;
      // otherwise the pet returns to him instead.
      if (!owner || !pet->targeting.HasLineOfSight(owner->gameObject(), PetReach::SightDistance())) {
        ChangeState(PetStateId::Return);
        return;
      }
      const Ref<Transform> source = owner->myTransform ? owner->myTransform : owner->transform();
      // The source is read anew at each call, so the samples follow the owner as he moves. If his
      // transform is gone it gives the origin, which MoveAlongTrail takes as nowhere to go.
      pet->Trail()->Begin([source] { return source ? source->position() : Vector3::zero; },
                          FlyingPetBehaviour::kTrailSpacing, FlyingPetBehaviour::kTrailInterval);
    } else {
      if (!pet->GetAimPoint()) {
        ChangeState(PetStateId::Guard);
        return;
      }
      // The sampler holds the pet rather than this state, so it does not depend on the state's
      // lifetime, and it asks for the aim point each time, so a change of target shows in the
      // trail.
      const Ref<FlyingPetBehaviour> self = pet;
      pet->Trail()->Begin(
          [self] {
            const std::optional<Vector3> aim = self ? self->GetAimPoint() : std::nullopt;
            return aim ? *aim : Vector3::zero;
          },
          FlyingPetBehaviour::kTrailSpacing, FlyingPetBehaviour::kTrailInterval);
    }
    pet->RestartStuckWatch();
  }

  // The stuck watch has to stop with the state: a pet resting in guard does not move, and a watch
  // still running would send it to return after a second. The refresh timer is cleared here
  // because Enter leaves it alone.
  void Exit(PetStateId) override {
    pet->Trail()->End();
    refreshTime = 0;
    pet->StopStuckWatch();
  }

  void Tick() override {
    if (get_Id() == PetStateId::Follow) {
      TickFollow();
    } else {
      TickChase();
    }
  }

 private:
  void TickFollow() {
    const Ref<PlayerController> owner = pet->get_Owner();
    if (!owner || !pet->get_IsAlive()) return ChangeState(PetStateId::Guard);
    const DefinitionRecord& definition = *pet->get_Definition();
    const Vector3 body = pet->get_CachedTransform()->position();
    const Vector3 followPoint = pet->GetFollowPoint(body);
    if (!PetReach::IsWithin(followPoint, body, definition.LeashDistance)) return ChangeState(PetStateId::Return);
    if (owner->get_IsDead()) return ChangeState(PetStateId::Return);
    // Being near is tested before the target, the reverse of the walking pet: within
    // FollowDistance this one goes to guard even when it has a target.
    if (PetReach::IsWithin(body, followPoint, definition.FollowDistance)) return ChangeState(PetStateId::Guard);
    if (pet->targeting.get_Destination()) return ChangeState(PetStateId::Chase);
    Refresh(owner->gameObject());
    pet->MoveAlongTrail();
  }

  void TickChase() {
    const Ref<Transform> target = pet->targeting.get_Destination();
    if (!target || !pet->get_IsAlive()) return ChangeState(PetStateId::Guard);
    const std::optional<Vector3> aim = pet->GetAimPoint();
    if (!aim) return ChangeState(PetStateId::Guard);
    const Ref<PlayerController> owner = pet->get_Owner();
    const DefinitionRecord& definition = *pet->get_Definition();
    const Vector3 body = pet->get_CachedTransform()->position();
    if (!owner || !owner->myTransform ||
        !PetReach::IsWithin(body, owner->myTransform->position(), definition.LeashDistance))
      return ChangeState(PetStateId::Return);
    if (owner->get_IsDead()) return ChangeState(PetStateId::Return);
    // Reach is measured to the lifted aim point the pet flies at, not to the target's own
    // position.
    if (PetReach::IsWithin(*aim, body, definition.AttackEnterDistance)) {
      if (!pet->attack.inProgress) ChangeState(PetStateId::Attack);
      return;
    }
    Refresh(target->gameObject());
    pet->MoveAlongTrail();
  }

  // Now and then, with whoever it flies after in sight, the pet drops the old way and cuts straight across.
  void Refresh(const Ref<GameObject>& followed) {
    refreshTime += Time::deltaTime();
    if (refreshTime < FlyingPetBehaviour::kRefreshSeconds) return;
    // Cleared before the sight test, so a blocked view costs a whole further interval, unlike the
    // walking pet's replan, which stays due.
    refreshTime = 0;
    if (pet->targeting.HasLineOfSight(followed, PetReach::SightDistance())) pet->Trail()->Restart();
  }

  Ref<FlyingPetBehaviour> pet;
  float refreshTime = 0;
};

}  // namespace

void FlyingPetBehaviour::Describe(Schema<FlyingPetBehaviour>& schema) {
  schema.Extends<PetBehaviour>();
}

void FlyingPetBehaviour::Awake() {
  PetBehaviour::Awake();
  controller = GetComponent<CharacterController>();
  // The controller has to be looked up before this loop, since it is one of the two left out. If
  // several colliders remain, the last one is kept.
  for (const Ref<Collider>& collider : GetComponents<Collider>()) {
    if (collider != bodyCollider && collider != controller) extraCollider = collider;
  }
}

void FlyingPetBehaviour::InitStates() {
  PetBehaviour::InitStates();
  // Only the side that owns the pet moves it through the controller.
  if (controller) controller->set_enabled(isMine);
}

void FlyingPetBehaviour::DisableMover() {
  PetBehaviour::DisableMover();
  if (controller) controller->set_enabled(false);
}

void FlyingPetBehaviour::SetCollidersEnabled(bool on) {
  PetBehaviour::SetCollidersEnabled(on);
  if (extraCollider && extraCollider->enabled() != on) extraCollider->set_enabled(on);
}

std::shared_ptr<PetBehaviour::State> FlyingPetBehaviour::CreateFollowState() {
  return std::make_shared<FlyingMoveState>(PetStateId::Follow, this);
}

std::shared_ptr<PetBehaviour::State> FlyingPetBehaviour::CreateChaseState() {
  return std::make_shared<FlyingMoveState>(PetStateId::Chase, this);
}

// Without an owner the pet's own position comes back, so the distance to the follow point is zero.
// With no free air anchor the owner's position serves.
Vector3 FlyingPetBehaviour::GetFollowPoint(Vector3 position) const {
  if (!owner || !owner->myTransform) return position;
  const Ref<Transform> anchor = owner->petKeeper->FirstFreeAirAnchor();
  return anchor ? anchor->position() : owner->myTransform->position();
}

// Stays empty when there is no target, so callers can tell that from a real point; otherwise the
// point lies kAimLift above the target.
std::optional<Vector3> FlyingPetBehaviour::GetAimPoint() const {
  const std::optional<Vector3> target = PetBehaviour::GetDestinationPosition();
  if (!target) return target;
  return *target + Vector3{0, kAimLift, 0};
}

// Looked up on first use, added to the object if it has none, and kept from then on.
Ref<PositionTrail> FlyingPetBehaviour::Trail() {
  if (!trail) trail = GetComponent<PositionTrail>();
  if (!trail) trail = gameObject()->AddComponent<PositionTrail>();
  return trail;
}

void FlyingPetBehaviour::MoveAlongTrail() {
  const Ref<PositionTrail> path = Trail();
  if (path->get_Waypoints().empty()) return;
  Vector3 point = path->Current();
  // A waypoint within reach counts as passed, and the pet makes for the next one in the same tick.
  // After the last, the origin stands for none.
  if (PetReach::IsWithin(cachedTransform->position(), point, kWaypointReach))
    point = path->HasNext() ? path->Next() : Vector3::zero;
  // The origin marks the end of the trail: the pet holds still until the next sample.
  if (point == Vector3::zero) return;
  const Vector3 toPoint = point - cachedTransform->position();
  // A zero vector has no direction to look along, so the turn is skipped when the pet is exactly
  // on the point.
  if (toPoint.sqrMagnitude() > 0) {
    const Quaternion look = Quaternion::LookRotation(toPoint, Vector3::up);
    cachedTransform->set_rotation(Quaternion::Slerp(cachedTransform->rotation(), look, Time::deltaTime() * kTurnRate));
  }
  const Vector3 direction = toPoint.normalized();
  // A speed of 4 stands in while there is no definition. The cap below is the same rule as in
  // MoveSpeed: catching up may exceed the stat, chasing may not.
  const float stat = definition ? definition->get_MoveSpeed() : 4;
  float speed = following.SpeedFactor() * stat;
  if (CurrentStateId() == PetStateId::Chase) speed = std::clamp(speed, 0.0f, stat);
  const Vector3 step = direction * speed * kStepScale;
  if (controller && controller->enabled()) {
    controller->Move(step);
  } else {
    cachedTransform->set_position(cachedTransform->position() + step);
  }
  voice.Play(moveLoopSound);
}

void FlyingPetBehaviour::RestartStuckWatch() {
  // Stopping first keeps a single watch running; two would both add to stuckTime and halve the
  // wait.
  StopCoroutine(&FlyingPetBehaviour::StuckWatch);
  StartCoroutine(&FlyingPetBehaviour::StuckWatch);
}

void FlyingPetBehaviour::StopStuckWatch() {
  StopCoroutine(&FlyingPetBehaviour::StuckWatch);
}

// A pet that has not moved for a second, held by a wall or a ceiling, goes back beside its owner.
Routine FlyingPetBehaviour::StuckWatch() {
  stuckTime = 0;
  while (true) {
    co_await NextFrame();
    stuckTime = motion.IsMoving() ? 0 : stuckTime + Time::deltaTime();
    if (stuckTime >= kStuckSeconds) {
      stuckTime = 0;
      ChangeState(PetStateId::Return);
      co_return;
    }
  }
}

// ---- GroundPetBehaviour.

void GroundPetBehaviour::Describe(Schema<GroundPetBehaviour>& schema) {
  schema.Extends<PetBehaviour>();
}

void GroundPetBehaviour::Awake() {
  PetBehaviour::Awake();
  agent = GetComponent<NavMeshAgent>();
}

void GroundPetBehaviour::InitStates() {
  // Where the pet is not isMine the agent stays off, which is why the methods below test enabled()
  // before they use it.
  if (agent) agent->set_enabled(isMine);
  PetBehaviour::InitStates();
}

void GroundPetBehaviour::DisableMover() {
  PetBehaviour::DisableMover();
  if (agent) agent->set_enabled(false);
}

std::shared_ptr<PetBehaviour::State> GroundPetBehaviour::CreateFollowState() {
  return std::make_shared<MoveState<GroundPetBehaviour>>(PetStateId::Follow, this);
}

std::shared_ptr<PetBehaviour::State> GroundPetBehaviour::CreateChaseState() {
  return std::make_shared<MoveState<GroundPetBehaviour>>(PetStateId::Chase, this);
}

Vector3 GroundPetBehaviour::GetFollowPoint(Vector3 position) const {
  if (!owner || !owner->myTransform) return position;
  const Ref<Transform> anchor = Anchor(owner, false);
  return anchor ? anchor->position() : owner->myTransform->position();
}

// Adds up the legs of the path and accepts at most twice the leash. With a LeashDistance of 10, an
// owner 6 away behind a wall, reached by legs of 9, 6 and 9, is 24 away on foot and so out of
// reach. No path, or standing on the very same spot, also gives false.
bool GroundPetBehaviour::IsOwnerReachable() {
  if (!owner || !owner->myTransform) return false;
  const Vector3 from = cachedTransform->position();
  const Vector3 to = owner->myTransform->position();
  if (from == to) return false;
  NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
  if (path.corners.empty()) return false;
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length <= 2 * definition->LeashDistance;
}

bool GroundPetBehaviour::CanWalkToOwner() {
  if (agent && !agent->enabled()) return false;
  // Off the navigation mesh, as on a map without one, it walks straight and there is no way round to measure.
  if (!agent || !agent->isOnNavMesh()) return true;
  // An owner in the air may have no path to him for a moment; counting him as walkable until he
  // lands keeps a jump from sending the pet to return.
  return IsOwnerReachable() || !following.IsOwnerGrounded();
}

void GroundPetBehaviour::SnapToFollowPoint() {
  const Vector3 point = GetFollowPoint(cachedTransform->position());
  // An agent that is on is moved by its own Warp; the transform is written directly only when
  // there is none, it is off, or it refuses.
  if (agent && agent->enabled() && agent->Warp(point)) return;
  cachedTransform->set_position(point);
}

void GroundPetBehaviour::SetCollidersEnabled(bool on) {
  PetBehaviour::SetCollidersEnabled(on);
}

// Leaves one mover in charge: the agent if it accepts the point, otherwise the straight walk in
// Update. The agent's speed is set only here, so it changes with each plan, while the straight
// walk reads MoveSpeed every frame.
void GroundPetBehaviour::Head(Vector3 point, float stopDistance) {
  straightStop = stopDistance;
  if (agent && agent->enabled()) {
    agent->speed = MoveSpeed(*this);
    agent->stoppingDistance = stopDistance;
    // Undoes the Stop made by WarpTo; without it the agent could take a destination and stay put.
    agent->Resume();
    if (agent->isOnNavMesh() && agent->SetDestination(point)) {
      // A straight target left from an earlier plan would make Update push the pet while the agent
      // moves it too.
      straightTarget.reset();
      return;
    }
  }
  straightTarget = point;
}

// Only in a game of one player, never to a creature of the match, and only to a target near enough that no way on
// the navigation mesh ends within a bite of it.
bool GroundPetBehaviour::ShouldWarpTo(const Ref<Transform>& target) {
  if (MatchNetworkPlayer::IsMultiplayer() || !target || !definition) return false;
  const Vector3 body = cachedTransform->position();
  const Vector3 goal = target->position();
  if (body == goal || !PetReach::IsWithin(body, goal, definition->ReachCheckDistance)) return false;
  // The roots are compared, so a target that is a part deep inside a creature still counts as that
  // creature.
  if (std::ranges::find(MatchSceneInitializer::creatureObjects, target->root()->gameObject()) !=
      MatchSceneInitializer::creatureObjects.end())
    return false;
  NavMesh::CalculatePath(body, goal, NavMesh::AllAreas, path);
  // A path may stop short of the goal, so its last corner is measured. With an AttackEnterDistance
  // of 2, a path ending 5 from the target calls for a warp and one ending 1 from it does not.
  return path.corners.empty() || !PetReach::IsWithin(path.corners.back(), goal, definition->AttackEnterDistance);
}

void GroundPetBehaviour::WarpTo(Vector3 point) {
  // Drops the old destination and straight target first, so the pet does not walk off towards them
  // after the jump.
  Halt();
  if (agent && agent->enabled()) agent->Stop();
  if (!agent || !agent->enabled() || !agent->Warp(point)) cachedTransform->set_position(point);
  ShowAppearEffect();
}

void GroundPetBehaviour::Halt() {
  straightTarget.reset();
  // The path is reset only for an agent that is on and placed on the mesh; the straight target
  // above is dropped in any case.
  if (agent && agent->enabled() && agent->isOnNavMesh()) agent->ResetPath();
}

// Off the navigation mesh, as on a map without one, it walks straight.
void GroundPetBehaviour::Update() {
  PetBehaviour::Update();
  if (!straightTarget || !isMine) return;
  const Vector3 way = *straightTarget - cachedTransform->position();
  const float distance = way.magnitude();
  // Also keeps the division below from meeting a distance of zero, as long as the stop distance is
  // not negative.
  if (distance <= straightStop) return;
  // The step never passes the stop distance. At speed 4, a stop of 1 and a frame of 0.25 seconds,
  // a pet 5 away moves 1, and one 1.5 away moves only the remaining 0.5.
  const Vector3 step = way / distance * std::min(distance - straightStop, MoveSpeed(*this) * Time::deltaTime());
  cachedTransform->set_position(cachedTransform->position() + step);
  // The pet turns about the vertical only, so it stays upright on slopes; a way straight up or
  // down gives no heading and leaves the rotation as it is.
  if (way.x != 0 || way.z != 0) cachedTransform->LookAt(cachedTransform->position() + Vector3{way.x, 0, way.z});
}

}  // namespace quenzo
