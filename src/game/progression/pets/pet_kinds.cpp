#include "game/progression/pets/pet_kinds.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_time.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

constexpr float kReplanSeconds = 0.3f;
constexpr float kSightDistance = 200;
constexpr float kStuckSeconds = 1;
constexpr float kArrivalTolerance = 0.1f;

Ref<Transform> Anchor(const Ref<PlayerController>& owner, bool flying) {
  const std::vector<PetAnchor>& anchors = flying ? owner->petAnchorsB : owner->petAnchorsA;
  return anchors.empty() ? nullptr : anchors.front().anchor;
}

// Follow (2) and chase (3) for both kinds: `Move` takes the pet a step towards a point, and answers whether it moved.
template <class Kind>
class MoveState : public MachineState<PetStateId> {
 public:
  MoveState(PetStateId id, Ref<Kind> owner) : MachineState(id, owner), pet(std::move(owner)) {}

  void Enter(PetStateId) override {
    sinceReplan = kReplanSeconds;
    stuckFor = 0;
    planned = false;
    if (get_Id() == PetStateId::Chase && !pet->GetDestinationPosition()) ChangeState(PetStateId::Guard);
  }

  void Exit(PetStateId) override { Halt(); }

  void Tick() override {
    const DefinitionRecord& definition = *pet->get_Definition();
    const Vector3 position = pet->get_CachedTransform()->position();
    const Vector3 followPoint = pet->GetFollowPoint(position);
    if (!pet->get_IsAlive()) {
      ChangeState(PetStateId::Guard);
      return;
    }
    if (!PetBehaviour::IsWithin(position, followPoint, definition.LeashDistance)) {
      ChangeState(PetStateId::Return);
      return;
    }
    const std::optional<Vector3> target = pet->GetDestinationPosition();
    if (get_Id() == PetStateId::Follow) {
      if (target) {
        ChangeState(PetStateId::Chase);
      } else if (PetBehaviour::IsWithin(position, followPoint, definition.FollowDistance)) {
        ChangeState(PetStateId::Guard);
      } else {
        Step(followPoint, definition.FollowDistance * 0.5f, pet->get_Owner()->myTransform->gameObject());
      }
      return;
    }
    if (!target) {
      ChangeState(PetStateId::Guard);
      return;
    }
    if (PetBehaviour::IsWithin(position, *target, definition.AttackEnterDistance)) {
      ChangeState(PetStateId::Attack);
      return;
    }
    Step(*target, kArrivalTolerance, pet->get_Destination()->gameObject());
    stuckFor = pet->IsMoving() ? 0 : stuckFor + Time::deltaTime();
    if (stuckFor >= kStuckSeconds) ChangeState(PetStateId::Return);
  }

 private:
  void Step(Vector3 point, float stop, const Ref<GameObject>& seen) {
    sinceReplan += Time::deltaTime();
    if (sinceReplan >= kReplanSeconds && (!planned || pet->HasLineOfSight(seen, kSightDistance))) {
      sinceReplan = 0;
      planned = true;
      Plan(point, stop);
    }
    Drive(point, stop);
  }

  void Plan(Vector3 point, float stop) {
    if constexpr (std::is_same_v<Kind, AgentPet>) pet->Head(point, stop);
  }

  void Drive(Vector3 point, float stop) {
    if constexpr (std::is_same_v<Kind, ControllerPet>) pet->MoveTowards(point, stop);
  }

  void Halt() {
    if constexpr (std::is_same_v<Kind, AgentPet>) pet->Halt();
  }

  Ref<Kind> pet;
  float sinceReplan = 0;
  float stuckFor = 0;
  bool planned = false;
};

float MoveSpeed(const PetBehaviour& pet) {
  return pet.get_Definition()->get_MoveSpeed() * pet.GetSpeedFactor();
}

}  // namespace

QUENZO_REGISTER(ControllerPet);
QUENZO_REGISTER(AgentPet);

// ---- ControllerPet.

void ControllerPet::Describe(Schema<ControllerPet>& schema) {
  schema.Extends<PetBehaviour>();
}

void ControllerPet::Awake() {
  PetBehaviour::Awake();
  controller = GetComponent<CharacterController>();
}

void ControllerPet::InitStates() {
  if (controller) controller->set_enabled(isMine);
  PetBehaviour::InitStates();
}

void ControllerPet::DisableMover() {
  PetBehaviour::DisableMover();
  if (controller) controller->set_enabled(false);
}

std::shared_ptr<PetBehaviour::State> ControllerPet::CreateFollowState() {
  return std::make_shared<MoveState<ControllerPet>>(PetStateId::Follow, this);
}

std::shared_ptr<PetBehaviour::State> ControllerPet::CreateChaseState() {
  return std::make_shared<MoveState<ControllerPet>>(PetStateId::Chase, this);
}

std::optional<Vector3> ControllerPet::GetDestinationPosition() const {
  const std::optional<Vector3> target = PetBehaviour::GetDestinationPosition();
  if (!target) return target;
  return *target + Vector3{0, kAimLift, 0};
}

Vector3 ControllerPet::GetFollowPoint(Vector3 position) const {
  if (!owner || !owner->myTransform) return position;
  const Ref<Transform> anchor = Anchor(owner, true);
  return anchor ? anchor->position() : owner->myTransform->position();
}

void ControllerPet::SetCollidersEnabled(bool on) {
  PetBehaviour::SetCollidersEnabled(on);
}

bool ControllerPet::MoveTowards(Vector3 point, float stopDistance) {
  const Vector3 way = point - cachedTransform->position();
  const float distance = way.magnitude();
  if (distance <= stopDistance) return false;
  const Vector3 step = way / distance * std::min(distance - stopDistance, MoveSpeed(*this) * Time::deltaTime());
  if (controller && controller->enabled()) {
    controller->Move(step);
  } else {
    cachedTransform->set_position(cachedTransform->position() + step);
  }
  if (way.x != 0 || way.z != 0) cachedTransform->LookAt(cachedTransform->position() + Vector3{way.x, 0, way.z});
  return true;
}

// ---- AgentPet.

void AgentPet::Describe(Schema<AgentPet>& schema) {
  schema.Extends<PetBehaviour>();
}

void AgentPet::Awake() {
  PetBehaviour::Awake();
  agent = GetComponent<NavMeshAgent>();
}

void AgentPet::InitStates() {
  if (agent) agent->set_enabled(isMine);
  PetBehaviour::InitStates();
}

void AgentPet::DisableMover() {
  PetBehaviour::DisableMover();
  if (agent) agent->set_enabled(false);
}

std::shared_ptr<PetBehaviour::State> AgentPet::CreateFollowState() {
  return std::make_shared<MoveState<AgentPet>>(PetStateId::Follow, this);
}

std::shared_ptr<PetBehaviour::State> AgentPet::CreateChaseState() {
  return std::make_shared<MoveState<AgentPet>>(PetStateId::Chase, this);
}

Vector3 AgentPet::GetFollowPoint(Vector3 position) const {
  if (!owner || !owner->myTransform) return position;
  const Ref<Transform> anchor = Anchor(owner, false);
  return anchor ? anchor->position() : owner->myTransform->position();
}

void AgentPet::SnapToFollowPoint() {
  const Vector3 point = GetFollowPoint(cachedTransform->position());
  if (agent && agent->enabled() && agent->Warp(point)) return;
  cachedTransform->set_position(point);
}

void AgentPet::SetCollidersEnabled(bool on) {
  PetBehaviour::SetCollidersEnabled(on);
}

void AgentPet::Head(Vector3 point, float stopDistance) {
  straightStop = stopDistance;
  if (agent && agent->enabled()) {
    agent->speed = MoveSpeed(*this);
    agent->stoppingDistance = stopDistance;
    agent->Resume();
    if (agent->isOnNavMesh() && agent->SetDestination(point)) {
      straightTarget.reset();
      return;
    }
  }
  straightTarget = point;
}

void AgentPet::Halt() {
  straightTarget.reset();
  if (agent && agent->enabled() && agent->isOnNavMesh()) agent->ResetPath();
}

// Off the navigation mesh, as on a map without one, it walks straight.
void AgentPet::Update() {
  PetBehaviour::Update();
  if (!straightTarget || !isMine) return;
  const Vector3 way = *straightTarget - cachedTransform->position();
  const float distance = way.magnitude();
  if (distance <= straightStop) return;
  const Vector3 step = way / distance * std::min(distance - straightStop, MoveSpeed(*this) * Time::deltaTime());
  cachedTransform->set_position(cachedTransform->position() + step);
  if (way.x != 0 || way.z != 0) cachedTransform->LookAt(cachedTransform->position() + Vector3{way.x, 0, way.z});
}

}  // namespace quenzo
