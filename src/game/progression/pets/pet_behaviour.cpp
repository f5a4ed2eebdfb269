/*
 * Runs a pet on both sides of the network: the owning copy thinks and sends, the others show what
 * they are told. Awake finds the parts and settles isMine; Start finds the owner, builds the
 * states, picks the definition and fills the health. Each frame Update measures motion and checks
 * the owner, then runs targeting, the state machine, locomotion clips and protection in that
 * order. Damage enters at ApplyDamage, which either calls ReceiveDamage at once or sends the hit
 * through networkSync.
 */
#include "game/progression/pets/pet_behaviour.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/player_conditions.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/pets/pet_effects.h"
#include "game/progression/pets/pet_network_sync.h"
#include "game/progression/pets/pet_reach.h"
#include "game/progression/pets/pet_states.h"
#include "game/progression/pets/pet_tracker.h"
#include "game/scene/animation/animation_event_hub.h"
#include "protocol/game_modes.h"

namespace quenzo {
void PetBehaviour::Describe(Schema<PetBehaviour>& schema) {
  // networkSync is required because Start, Update and ApplyDamage call it without a null check.
  schema.Field("headPoint", &PetBehaviour::headPoint)
      .Field("appearEffect", &PetBehaviour::appearEffect)
      .Field("deathEffect", &PetBehaviour::deathEffect)
      .Field("boredDelay", &PetBehaviour::boredDelay)
      .Field("runFactor", &PetBehaviour::runFactor)
      .Field("clips", &PetBehaviour::clips)
      .Field("moveLoopSound", &PetBehaviour::moveLoopSound)
      .Field("attackSound", &PetBehaviour::attackSound)
      .Field("soundOnAttackSource", &PetBehaviour::soundOnAttackSource)
      .Field("deathSound", &PetBehaviour::deathSound)
      .Field("tapSound", &PetBehaviour::tapSound)
      .Field("fixedClipSpeed", &PetBehaviour::fixedClipSpeed)
      .Required("networkSync", &PetBehaviour::networkSync);
}

bool PetBehaviour::IsInMultiplayer() const {
  // A view with id 0 counts as offline, so its damage is applied at once and Despawn destroys the
  // pet locally.
  return MatchNetworkPlayer::IsMultiplayer() && networkView && networkView->viewID() != 0;
}

// ---- Life cycle.

void PetBehaviour::Awake() {
  networkView = GetComponent<NetworkView>();
  // Must follow the look-up of networkView, which IsInMultiplayer tests before isMine is asked of
  // it.
  isMine = !IsInMultiplayer() || networkView->isMine();
  cachedTransform = transform();
  tracker = GetComponent<PetTracker>();
  if (tracker) tracker->eye = headPoint;
  bodyCollider = GetComponent<Collider>();
  if (const Ref<Transform> child = transform()->Find(kColliderChild)) childCollider = child->GetComponent<Collider>();
}

void PetBehaviour::Start() {
  MatchSceneInitializer::petObjects.push_back(gameObject());
  if (isMine) {
    owner = PlayerController::Local();
  } else if (networkView) {
    owner = MatchSceneInitializer::FindPlayerById(networkView->ownerId());
  }
  set_IsRunning(isMine);
  if (isMine) {
    networkSync->SendName(OwnedRecordName());
    InitStates();
    if (!definition) AssignPet(CommonUtils::GetCleanName(gameObject()));
    if (!definition) {
      Log::Error("The pet {} has no definition", gameObject()->name());
      set_IsRunning(false);
      return;
    }
    // Replaces the starting health of 1. It must follow AssignPet, since get_MaxHealth gives 1
    // without a definition.
    set_Health(get_MaxHealth());
    networkSync->SendHealth();
  } else {
    DisableMover();
  }
  revival.SetProtected(true);
  // The effects leave the pet's hierarchy so that parking the pet does not carry them off while
  // they play. OnDestroy must therefore destroy them itself.
  for (const Ref<PetTimedEffect>& effect : {appearEffect, deathEffect}) {
    if (effect) effect->transform()->SetParent(nullptr);
  }
}

void PetBehaviour::OnDestroy() {
  std::erase(MatchSceneInitializer::petObjects, gameObject());
  for (const Ref<PetTimedEffect>& effect : {appearEffect, deathEffect}) {
    if (effect) Destroy(effect->gameObject());
  }
}

void PetBehaviour::InitStates() {
  Reset();
  AddState(PetStates::Guard(*this));
  AddState(CreateFollowState());
  AddState(CreateChaseState());
  AddState(PetStates::Attack(*this));
  AddState(PetStates::Dead(*this));
  AddState(PetStates::AwaitRespawn(*this));
  AddState(PetStates::Return(*this));
  if (get_IsRunning()) ChangeState(PetStateId::Guard);
}

void PetBehaviour::DisableMover() {
  if (tracker) tracker->set_enabled(false);
}

PetStateId PetBehaviour::CurrentStateId() const {
  return get_CurrentState() ? get_CurrentState()->get_Id() : PetStateId::None;
}

void PetBehaviour::Update() {
  motion.Measure(cachedTransform->position(), boredDelay);
  boost.Update();
  // Another player's pet can exist before its owner is found, so the search is repeated until it
  // succeeds.
  if (!owner && !isMine && networkView) owner = MatchSceneInitializer::FindPlayerById(networkView->ownerId());
  // The other players' copies run out their protection too, or no hit of theirs would ever count.
  if (!isMine) {
    if (owner && revival.IsProtected()) UpdateProtection();
    return;
  }
  if (!owner || !definition) return;

  networkSync->GreetNewPlayers();
  const PetStateId state = CurrentStateId();
  // While the owner is dead the pet has its target cleared and its protection set again each
  // frame.
  if (owner->get_IsDead()) {
    targeting.Forget();
    revival.SetProtected(true);
  }
  // Without an available owner the pet is sent to Return, unless it is there already or in
  // AwaitRespawn. The state machine still runs, but targeting, locomotion and the end of
  // protection wait.
  if (!following.IsOwnerAvailable()) {
    if (state != PetStateId::AwaitRespawn && state != PetStateId::Return) ChangeState(PetStateId::Return);
    StateMachine::Update();
    return;
  }
  if (const std::string name = OwnedRecordName(); name != displayName) networkSync->SendName(name);
  if (get_IsRunning()) {
    targeting.UpdateDestination();
    StateMachine::Update();
  }
  // Read again, as the state machine may just have changed state. In the four states excluded here
  // a locomotion clip would fade over an attack or death clip.
  const PetStateId now = CurrentStateId();
  if (now != PetStateId::Attack && now != PetStateId::Dead && now != PetStateId::AwaitRespawn &&
      now != PetStateId::Return) {
    UpdateLocomotion();
  }
  if (revival.IsProtected()) UpdateProtection();
}

void PetBehaviour::UpdateProtection() {
  if (const Ref<PetFlash> blinker = parts.Flash()) blinker->StartBlink();
  if (revival.ProtectedFor() >= ComebackRules::Get().spawnProtectionSeconds) {
    revival.SetProtected(false);
    if (const Ref<PetFlash> blinker = parts.Flash()) blinker->StopBlink();
  }
}

void PetBehaviour::UpdateLocomotion() {
  PetClipKind kind = PetClipKind::Idle;
  if (motion.IsMoving()) {
    // With a move speed of 4 and a runFactor of 0.85 the pet walks below 3.4 and runs from there
    // on. The clamp keeps the threshold from rising above the move speed itself.
    kind = motion.averageSpeed < definition->get_MoveSpeed() * std::clamp(runFactor, 0.0f, 1.0f) ? PetClipKind::Walk
                                                                                                 : PetClipKind::Run;
  } else if (motion.bored) {
    kind = PetClipKind::IdleVariant;
  }
  PlayClip(kind);
  voice.Play(PetClipTable::IsMoveKind(static_cast<int>(kind)) ? moveLoopSound : nullptr);
}

// ---- Health and damage.

void PetBehaviour::set_Health(float value) {
  health = value;
  SetCollidersEnabled(value > 0);
}

float PetBehaviour::get_MaxHealth() const {
  return definition ? definition->get_MaxHealth() : 1;
}

float PetBehaviour::GetRespawnDelay() const {
  return definition ? definition->get_ReviveDelay() : 0;
}

void PetBehaviour::AddHealth(float amount) {
  // Adding 30 at 90 of 100 stops at 100; at full health nothing is stored or sent.
  const float updated = std::clamp(health + amount, 0.0f, get_MaxHealth());
  if (updated == health) return;
  set_Health(updated);
  if (isMine) networkSync->SendHealth();
}

// An unknown id leaves the old definition in place, while a record without a definition replaces
// it with null. Both return false.
bool PetBehaviour::AssignPet(const std::string& petId) {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const PetRecord* record = pets ? pets->FindPetById(petId) : nullptr;
  if (!record) return false;
  definition = record->get_Definition();
  if (tracker && definition) tracker->range = definition->SightRange;
  return definition != nullptr;
}

std::string PetBehaviour::OwnedRecordName() const {
  if (!definition) return displayName;
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const PetRecord* record = pets ? pets->FindPetById(definition->Id) : nullptr;
  return record ? record->name : displayName;
}

// A pet without an owner can be hit by anyone. Otherwise it is spared offline, in co-op and from
// its own owner; in team modes also from the owner's team, while a missing attacker counts as
// hostile.
bool PetBehaviour::CanBeHitBy(Ref<PlayerController> attacker) {
  if (!owner) return true;
  if (!MatchNetworkPlayer::IsMultiplayer() || PlayerController::MatchMode() == GameMode::kCoop) return false;
  if (attacker == owner) return false;
  if (!MatchModeState::IsTeamMode()) return true;
  return !attacker || attacker->get_Team() != owner->get_Team();
}

void PetBehaviour::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int attackerId, float amount) {
  if (!get_IsAlive() || revival.IsProtected() || MatchNetworkPlayer::OnPeacefulMap()) return;
  // Scaled once, before it is sent: 20 with a share of 0.5 goes out as 10, and ReceiveDamage takes
  // the amount as it stands.
  if (owner && owner->effects->Has(EffectId::PetBoost)) amount *= CombatRules::Get().petBoostDamageTakenShare;
  if (!IsInMultiplayer()) {
    ReceiveDamage(0, amount);
    return;
  }
  networkSync->SendDamage(amount, attackerId);
}

void PetBehaviour::ReceiveDamage(int attackerId, float amount) {
  const bool wasAlive = health > 0;
  // Negative amounts count as 0, so a hit cannot heal.
  set_Health(health - std::max(0.0f, amount));
  if (const Ref<PetFlash> flasher = parts.Flash()) flasher->PlayFlash();
  if (!IsInMultiplayer()) return;
  // A hit that was on its way when the pet died lowers its health further, but the kill is reported once.
  if (isMine && attackerId > 0 && health <= 0 && wasAlive) networkSync->SendKilledBy(attackerId);
  if (!isMine && health <= 0 && !dying) StartRemoteDeath();
}

void PetBehaviour::Despawn() {
  set_IsRunning(false);
  // Only the owning copy destroys the object, online through Multiplayer instead of the local
  // Destroy.
  if (!isMine) return;
  if (IsInMultiplayer()) {
    Multiplayer::Destroy(gameObject());
  } else {
    Destroy(gameObject());
  }
}

// ---- Look and place.

void PetBehaviour::SetCollidersEnabled(bool on) {
  for (const Ref<Collider>& collider : {bodyCollider, childCollider}) {
    if (collider && collider->enabled() != on) collider->set_enabled(on);
  }
}

void PetBehaviour::ShowAppearEffect() {
  if (!appearEffect) return;
  appearEffect->transform()->set_position(cachedTransform->position());
  appearEffect->Show();
}

void PetBehaviour::ShowDeathEffect() {
  if (!deathEffect) return;
  deathEffect->transform()->set_position(cachedTransform->position());
  deathEffect->Show();
}

void PetBehaviour::HideModel() {
  if (const Ref<GameObject> shown = parts.Model(); shown && shown->activeInHierarchy()) shown->SetActive(false);
}

void PetBehaviour::ShowModel() {
  if (const Ref<GameObject> shown = parts.Model(); shown && !shown->activeInHierarchy()) shown->SetActive(true);
}

void PetBehaviour::SnapToFollowPoint() {
  cachedTransform->set_position(GetFollowPoint(cachedTransform->position()));
}

void PetBehaviour::Park() {
  cachedTransform->set_position(kParkedPosition);
}

void PetBehaviour::StartRemoteDeath() {
  // Runs on the shared host, not on the pet, so the routine can outlive it; RemoteDeath therefore
  // tests self after its waits, before it touches members again.
  CoroutineHost::get_Instance()->StartCoroutine(RemoteDeath());
}

Routine PetBehaviour::RemoteDeath() {
  if (dying) co_return;
  dying = true;
  const Ref<PetBehaviour> self = this;
  // Shared with the callback, which may still fire after this routine has ended.
  auto finished = std::make_shared<bool>(false);
  const Ref<AnimationEventHub> events = parts.AnimationEvents();
  const std::string clip = clipTable.NameOf(PetClipKind::Death);
  // Registered before the clip starts so that its end is not missed. With no hub or clip the flag
  // is set at once, or the wait would last until the pet is destroyed.
  if (events && events->HasClip(clip)) {
    events->Register(clip, ClipEventKind::OnClipEnd, true, [finished] { *finished = true; });
  } else {
    *finished = true;
  }
  PlayClip(PetClipKind::Death);
  co_await WaitUntil([finished, self] { return *finished || !self; });
  if (!self) co_return;
  HideModel();
  ShowDeathEffect();
  if (deathEffect) {
    // A local copy, so the countdown touches neither pet nor effect between frames. Parking comes
    // only after the effect has had its time.
    float left = deathEffect->duration;
    while (left > 0) {
      co_await NextFrame();
      left -= Time::deltaTime();
    }
  }
  if (!self) co_return;
  Park();
  dying = false;
}

// ---- Queries.

std::optional<Vector3> PetBehaviour::GetDestinationPosition() const {
  const Ref<Transform> destination = targeting.get_Destination();
  if (!destination) return std::nullopt;
  return destination->position();
}

Vector3 PetBehaviour::GetFollowPoint(Vector3 position) const {
  if (!owner || !owner->myTransform) return position;
  return owner->myTransform->position();
}

// ---- Clips and sounds.

void PetBehaviour::PlayClip(PetClipKind kind) {
  const Ref<Animation> player = parts.get_Animation();
  if (!player) return;
  if (currentClip && !currentClip->clipName.empty()) {
    // ApplyClipSpeed may have changed this clip's speed, so it goes back to 1 before another clip
    // takes over.
    if (const Ref<AnimationState> state = player->GetState(currentClip->clipName)) state->speed = 1;
  }
  const PetAnimationClip* clip = clipTable.Find(kind);
  if (!clip && kind == PetClipKind::Run) clip = clipTable.Find(PetClipKind::Walk);
  if (!clip) return;
  // UpdateLocomotion asks for its clip each frame; fading only on a change or a stopped clip lets
  // it play through.
  if (currentClip != clip || !player->IsPlaying(clip->clipName)) player->CrossFade(clip->clipName, 0.1f);
  currentClip = clip;
  if (clip->kind == static_cast<int>(PetClipKind::Death)) voice.Play(deathSound);
  if (clip->kind == static_cast<int>(PetClipKind::Attack)) voice.Play(attackSound);
  // The fade and the sounds happen on every copy, the speed and the published animState only on
  // the owning one. Walk and Run are not published.
  if (!isMine) return;
  ApplyClipSpeed();
  if (IsInMultiplayer() && networkSync && !PetClipTable::IsMoveKind(static_cast<int>(kind)))
    networkSync->animState = static_cast<int>(kind);
}

void PetBehaviour::ApplyClipSpeed() {
  if (fixedClipSpeed || !currentClip || !PetClipTable::IsMoveKind(currentClip->kind)) return;
  // An average speed of 3 with a speedFactor of 0.5 plays the clip at 1.5. PlayClip has already
  // checked that the Animation exists.
  if (const Ref<AnimationState> state = parts.get_Animation()->GetState(currentClip->clipName))
    state->speed = motion.averageSpeed * currentClip->speedFactor;
}

}  // namespace quenzo
