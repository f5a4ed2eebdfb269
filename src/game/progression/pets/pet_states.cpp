/*
 * Decides from frame to frame what a pet does. Guard is the hub: its Tick picks the next state,
 * and Attack comes back to it. A death runs from Dead through AwaitRespawn and Return back to
 * Guard. The states share no data directly but work through the pet: its health, its revival timer
 * and attack.inProgress, which keeps Guard from starting a second attack. Some steps wait for a
 * clip or an effect to end rather than for a Tick, so those callbacks must arrive or be run at
 * once. PetStates hands the states out.
 */
#include "game/progression/pets/pet_states.h"

#include "engine/scene/game_time.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/player_controller.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_effects.h"
#include "game/progression/pets/pet_network_sync.h"
#include "game/progression/pets/pet_reach.h"
#include "game/scene/animation/animation_event_hub.h"

namespace quenzo {
namespace {

// A state that knows its pet.
class PetState : public MachineState<PetStateId> {
 public:
  // The base is initialised first, so it reads the owner before the member moves it away.
  PetState(PetStateId id, Ref<PetBehaviour> owner) : MachineState(id, owner), pet(std::move(owner)) {}

 protected:
  // Runs the callback once at the clip's hit (a cue) or end, if the pet and this state are still there.
  void OnClip(PetClipKind kind, ClipEventKind event, void (PetState::*callback)()) {
    const Ref<AnimationEventHub> events = pet->parts.AnimationEvents();
    const std::string clip = pet->clipTable.NameOf(kind);
    // Without the hub or the clip no event would ever come, so the callback runs at once and the
    // state does not hang.
    if (!events || !events->HasClip(clip)) {
      (this->*callback)();
      return;
    }
    // The handler keeps its own reference to the pet and tests it before it touches the state,
    // since a clip can outlast either.
    const Ref<PetBehaviour> owner = pet;
    const PetStateId state = get_Id();
    events->Register(clip, event, true, [owner, state, callback, this] {
      if (owner && owner->CurrentStateId() == state) (this->*callback)();
    });
  }

  Ref<PetBehaviour> pet;
};

// The order of the tests in Tick is their priority, and at most one change is made per frame.
// Owner and leash come before health, so a pet at 0 health whose owner is gone goes to Return,
// which passes it on to AwaitRespawn without a death clip.
class GuardState : public PetState {
 public:
  explicit GuardState(Ref<PetBehaviour> owner) : PetState(PetStateId::Guard, std::move(owner)) {}

  void Enter(PetStateId) override {
    pet->ShowModel();
    pet->voice.Play(nullptr);
  }

  void Tick() override {
    const DefinitionRecord& definition = *pet->get_Definition();
    const Ref<PlayerController> owner = pet->get_Owner();
    const Vector3 position = pet->get_CachedTransform()->position();
    if (!owner || owner->get_IsDead() || owner->myTransform->position().y < PetBehaviour::kLostOwnerHeight) {
      ChangeState(PetStateId::Return);
      return;
    }
    const Vector3 followPoint = pet->GetFollowPoint(position);
    if (!PetReach::IsWithin(position, followPoint, definition.LeashDistance)) {
      ChangeState(PetStateId::Return);
      return;
    }
    if (pet->get_Health() <= 0) {
      ChangeState(PetStateId::Dead);
      return;
    }
    const std::optional<Vector3> target = pet->GetDestinationPosition();
    // The position is tested first, because get_Destination() is dereferenced right after it.
    if (target &&
        pet->targeting.HasLineOfSight(pet->targeting.get_Destination()->gameObject(), PetReach::SightDistance())) {
      // Entering and leaving an attack have their own distances. If they were 2 and 3, a target at
      // 2.5 would be chased from here, yet would not make AttackState::Enter give up.
      if (PetReach::IsWithin(position, *target, definition.AttackEnterDistance)) {
        if (!pet->attack.inProgress) ChangeState(PetStateId::Attack);
      } else {
        ChangeState(PetStateId::Chase);
      }
      return;
    }
    if (!pet->ShouldFollow()) return;
    if (!PetReach::IsWithin(position, followPoint, definition.FollowDistance)) ChangeState(PetStateId::Follow);
  }
};

// One attack, ended either by its clip, with the hit at the cue and then the clip's end, or by the
// timer in Tick, whichever comes first. The timer also ends it when the target is lost.
class AttackState : public PetState {
 public:
  explicit AttackState(Ref<PetBehaviour> owner) : PetState(PetStateId::Attack, std::move(owner)) {}

  void Enter(PetStateId) override {
    pet->attack.inProgress = true;
    const Ref<PlayerController> owner = pet->get_Owner();
    if (!owner || owner->get_IsDead()) {
      ChangeState(PetStateId::Return);
      return;
    }
    const std::optional<Vector3> target = pet->GetDestinationPosition();
    if (!target) {
      ChangeState(PetStateId::Guard);
      return;
    }
    const float range = pet->get_Definition()->AttackLeaveDistance;
    if ((pet->get_CachedTransform()->position() - *target).sqrMagnitude() > range * range) {
      ChangeState(PetStateId::Chase);
      return;
    }
    attackTarget = pet->targeting.get_Destination();
    pet->PlayClip(PetClipKind::Attack);
    // When the clip is missing, OnHit and OnEnd run inside this call, so the whole attack is over
    // before Enter returns.
    OnClip(PetClipKind::Attack, ClipEventKind::OnClipCue, static_cast<void (PetState::*)()>(&AttackState::OnHit));
  }

  void Tick() override {
    elapsed += Time::deltaTime();
    const std::optional<Vector3> target = pet->GetDestinationPosition();
    if (elapsed <= PetReach::AttackSeconds() && target) {
      const Ref<Transform> body = pet->get_CachedTransform();
      // Aims at the target's x and z but at the pet's own height, so that it turns without
      // tilting.
      body->LookAt(Vector3{target->x, body->position().y, target->z});
      return;
    }
    elapsed = 0;
    pet->attack.inProgress = false;
    ChangeState(PetStateId::Guard);
  }

  void Exit(PetStateId) override {
    pet->attack.inProgress = false;
    elapsed = 0;
    attackTarget = nullptr;
  }

 private:
  void OnHit() {
    // The blow lands only on the target chosen in Enter; if the pet has picked another one since,
    // no damage is dealt.
    if (pet->targeting.get_Destination() != attackTarget) {
      pet->attack.inProgress = false;
      ChangeState(PetStateId::Guard);
      return;
    }
    pet->attack.DealDamage();
    OnClip(PetClipKind::Attack, ClipEventKind::OnClipEnd, static_cast<void (PetState::*)()>(&AttackState::OnEnd));
  }

  void OnEnd() {
    pet->attack.inProgress = false;
    ChangeState(PetStateId::Guard);
  }

  float elapsed = 0;
  Ref<Transform> attackTarget;
};

// Has no Tick: the end of the death clip hides the model and starts the effect, and the end of the
// effect parks the pet and moves it on. Break a link of this chain and the pet stays dead.
class DeadState : public PetState {
 public:
  explicit DeadState(Ref<PetBehaviour> owner) : PetState(PetStateId::Dead, std::move(owner)) {}
  // The handler holds a bare pointer to this state, so it must be removed here as well as in Exit.
  ~DeadState() override { StopWaitingForEffect(); }

  void Enter(PetStateId) override {
    pet->PlayClip(PetClipKind::Death);
    if (const Ref<PlayerController> owner = pet->get_Owner()) owner->killCredit->OnPetLost();
    OnClip(PetClipKind::Death, ClipEventKind::OnClipEnd, static_cast<void (PetState::*)()>(&DeadState::OnDeathClip));
  }

  void Exit(PetStateId) override { StopWaitingForEffect(); }

 private:
  void OnDeathClip() {
    pet->HideModel();
    const Ref<PetTimedEffect> effect = pet->get_DeathEffect();
    if (!effect) {
      OnEffect();
      return;
    }
    // The effect stands apart from the pet and outlives it by a frame when both go; the handler goes with the pet.
    StopWaitingForEffect();
    shownEffect = effect;
    // Subscribed before the effect is shown, so that one which finishes at once is still heard.
    effectHandler = effect->finished.Add(pet, [this] { OnEffect(); });
    pet->ShowDeathEffect();
  }

  void StopWaitingForEffect() {
    if (shownEffect) shownEffect->finished.Remove(effectHandler);
    shownEffect = nullptr;
    effectHandler = Subscription::None;
  }

  void OnEffect() {
    StopWaitingForEffect();
    if (!pet) return;
    pet->Park();
    if (pet->CurrentStateId() == PetStateId::Dead) ChangeState(PetStateId::AwaitRespawn);
  }

  Ref<PetTimedEffect> shownEffect;
  Subscription effectHandler = Subscription::None;
};

class AwaitRespawnState : public PetState {
 public:
  explicit AwaitRespawnState(Ref<PetBehaviour> owner) : PetState(PetStateId::AwaitRespawn, std::move(owner)) {}

  void Enter(PetStateId) override { pet->revival.MarkDeath(); }

  void Tick() override {
    pet->Park();
    if (pet->revival.TimeLeft(pet->GetRespawnDelay()) > 0) return;
    pet->revival.ClearDeath();
    // Health must be back before Return is entered, since ReturnState::Enter sends a pet with none
    // straight back here.
    pet->set_Health(pet->get_MaxHealth());
    // Sent after the refill: the copies take the rise from 0 as the comeback and start their own
    // protection.
    pet->networkSync->SendHealth();
    pet->revival.SetProtected(true);
    ChangeState(PetStateId::Return);
  }
};

class ReturnState : public PetState {
 public:
  explicit ReturnState(Ref<PetBehaviour> owner) : PetState(PetStateId::Return, std::move(owner)) {}

  void Enter(PetStateId) override {
    pet->HideModel();
    if (pet->get_Health() > 0) {
      waiting = true;
    } else {
      ChangeState(PetStateId::AwaitRespawn);
    }
  }

  void Tick() override {
    // The pet stays hidden until its owner is available and on the ground, as it reappears at the
    // follow point.
    if (pet->following.IsOwnerAvailable() && pet->following.IsOwnerGrounded()) {
      pet->ShowModel();
      pet->SnapToFollowPoint();
      pet->ShowAppearEffect();
      waiting = false;
      ChangeState(PetStateId::Guard);
      return;
    }
    // Shown once per stay, as Exit clears the flag. If the owner is ready on the first Tick this
    // one is skipped and only the arrival effect plays.
    if (!effectShown) {
      effectShown = true;
      pet->ShowAppearEffect();
    }
    pet->Park();
  }

  void Exit(PetStateId) override { effectShown = false; }

 private:
  bool waiting = false;
  bool effectShown = false;
};

}  // namespace

// Each call here and below makes a new state, so its timers and flags belong to one pet.
std::shared_ptr<PetBehaviour::State> PetStates::Guard(PetBehaviour& pet) {
  return std::make_shared<GuardState>(Ref<PetBehaviour>(&pet));
}

std::shared_ptr<PetBehaviour::State> PetStates::Attack(PetBehaviour& pet) {
  return std::make_shared<AttackState>(Ref<PetBehaviour>(&pet));
}

std::shared_ptr<PetBehaviour::State> PetStates::Dead(PetBehaviour& pet) {
  return std::make_shared<DeadState>(Ref<PetBehaviour>(&pet));
}

std::shared_ptr<PetBehaviour::State> PetStates::AwaitRespawn(PetBehaviour& pet) {
  return std::make_shared<AwaitRespawnState>(Ref<PetBehaviour>(&pet));
}

std::shared_ptr<PetBehaviour::State> PetStates::Return(PetBehaviour& pet) {
  return std::make_shared<ReturnState>(Ref<PetBehaviour>(&pet));
}

}  // namespace quenzo
