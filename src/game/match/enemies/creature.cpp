#include "game/match/enemies/creature.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/enemy_skin.h"
#include "game/match/enemies/status_effect.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr float kSinkSpeed = 7;
constexpr float kFollowRate = 5;
constexpr float kHeadlessAimShare = 0.75f;

// Health and speed factors of the arena's first waves, and of its late ones. A creature's health takes the first
// waves' factors but not the late waves' one, which is for enemies of the older kind alone.
struct WaveScaling {
  float health;
  float speed;
};

WaveScaling ArenaScaling(int wave) {
  const WaveRules& rules = WaveRules::Get();
  wave = std::max(wave, 0);
  return {rules.ArenaWaveHealthFactor(std::min(wave, rules.arenaTougherAfterWaves - 1)),
          rules.ArenaWaveSpeedFactor(wave)};
}

}  // namespace

QUENZO_REGISTER(Creature);
QUENZO_REGISTER(CreatureStartNotifier);

void Creature::Describe(Schema<Creature>& schema) {
  schema.Field("hurtSound", &Creature::hurtSound)
      .Field("spawnSound", &Creature::spawnSound)
      .Field("attackHitSound", &Creature::attackHitSound)
      .Field("deathSound", &Creature::deathSound)
      .Field("walkLoopSound", &Creature::walkLoopSound)
      .Field("runLoopSound", &Creature::runLoopSound)
      .Field("walkSpeed", &Creature::walkSpeed)
      .Field("runSpeed", &Creature::runSpeed)
      .Field("health", &Creature::health)
      .Field("attackRange", &Creature::attackRange)
      .Field("detectionRange", &Creature::detectionRange)
      .Field("attackDamage", &Creature::attackDamage)
      .Field("scoreReward", &Creature::scoreReward)
      .Field("runSpeedJitter", &Creature::runSpeedJitter)
      .Field("effectHeight", &Creature::effectHeight)
      .Field("animationSpeedMode", &Creature::animationSpeedMode)
      .Field("walkAnimationSpeed", &Creature::walkAnimationSpeed)
      .Field("runAnimationSpeed", &Creature::runAnimationSpeed)
      .Field("attackAnimationSpeed", &Creature::attackAnimationSpeed)
      .Field("useOffMeshSpeed", &Creature::useOffMeshSpeed)
      .Field("offMeshSpeed", &Creature::offMeshSpeed)
      .Field("minionPrefabs", &Creature::minionPrefabs)
      .Remote("RpcSetHealth", &Creature::RpcSetHealth)
      .Remote("RpcRun", &Creature::RpcRun)
      .Remote("RpcAttack", &Creature::RpcAttack)
      .Remote("RpcDamage", &Creature::RpcDamage)
      .Remote("RpcStatus", &Creature::RpcStatus);
}

Vector3 Creature::OffsetRandomly(Vector3 point) {
  const float offset = Random::Range(0.5f, 1.0f);
  return point + Vector3{offset, offset, offset};
}

// Set-up.

void Creature::Awake() {
  gameObject()->AddComponent<AnimationEventRelay>();
  startNotifier = GetComponent<CreatureStartNotifier>();
  audioSource = GetComponent<AudioSource>();
  isBoss = false;
  Initialise();
}

void Creature::Initialise() {
  animationNames = {};
  if (MatchType::Current().IsMultiplayer && !ModeFlags::Current().isCoop) {
    Destroy(gameObject());
    return;
  }
  networkView = GetComponent<NetworkView>();
  isNetworked = networkView && ModeFlags::Current().isCoop;
  animationComponent = GetComponentInChildren<Animation>();
  if (animationComponent) animationComponent->Stop();
  brain = GetComponent<CreatureBrain>();
  bodyCollider = GetComponentInChildren<BoxCollider>();
  headCollider = GetComponentInChildren<SphereCollider>();

  // The game's clock, not the machine's: a run whose clock is stepped plays the same way every time.
  const int64_t ticks = Clock::UtcNow().Ticks();
  Random::set_seed(static_cast<int>(ticks & 0xffff));
  if (!animationSpeedMode) {
    runSpeed += Random::Range(-runSpeedJitter[0], runSpeedJitter[1]);
  } else if (runSpeed != 0) {
    runAnimationSpeed =
        Random::Range((runSpeed - runSpeedJitter[0]) / runSpeed, (runSpeed + runSpeedJitter[1]) / runSpeed);
  }
  ScaleStatistics();
  pendingDestroy = false;
  health *= WaveRules::Get().CreatureTierHealthFactor(PlayerTier());
  startHealth = health;
}

int Creature::PlayerTier() const {
  if (const Ref<Room> room = RoomNetwork::room()) {
    return room->customProperties().Get(ConnectScreenController::kTierKey, 0);
  }
  return ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 0;
}

void Creature::ScaleStatistics() {
  float& walk = animationSpeedMode ? walkAnimationSpeed : walkSpeed;
  float& run = animationSpeedMode ? runAnimationSpeed : runSpeed;
  bool tierStep = true;
  if (!isNetworked && !MatchType::Current().InOfflineArena) {
    const float factor = OfflinePlay::get_EnemyStrengthFactor();
    health *= factor;
    walk *= factor;
    run *= factor;
    tierStep = false;
  } else if (!isNetworked && TrainingState::get_IsTrainingFinished()) {
    const WaveScaling scaling = ArenaScaling(WaveSpawner::Instance ? WaveSpawner::Instance->waveIndex : 0);
    health *= scaling.health;
    walk *= scaling.speed;
    run *= scaling.speed;
  }
  if (tierStep) {
    const float factor = WaveRules::Get().CreatureTierFactor(ExperienceController::GetCurrentTier());
    health *= factor;
    walk *= factor;
  }
  if (!isNetworked && !MatchType::Current().InOfflineArena) SubscribeToLastEnemy();
}

bool Creature::IsMinion() const {
  return gameObject()->name().find(WaveSpawner::kMinionMarker) != std::string::npos;
}

void Creature::SubscribeToLastEnemy() {
  if (isBoss || IsMinion() || SpawnedObjectHolder::IsActive()) return;
  WaveSpawner::LastEnemyLeft.Add(this, &Creature::StartHunting);
  huntingSubscribed = true;
  if (WaveSpawner::Instance && WaveSpawner::Instance->IsLastEnemyPending()) StartHunting();
}

void Creature::StartHunting() {
  const WaveRules& rules = WaveRules::Get();
  if (animationSpeedMode) {
    runAnimationSpeed = std::max(runAnimationSpeed, rules.huntingRunAnimationSpeed);
  } else {
    runSpeed = std::max(runSpeed, rules.huntingRunSpeed);
  }
  detectionRange = rules.huntingSightRange;
}

void Creature::Start() {
  if (isNetworked && networkView->isMine()) {
    networkView->RPC(&Creature::RpcSetHealth, RpcTarget::All, health);
  }
  if (!isNetworked && !SpawnedObjectHolder::IsActive() && WaveSpawner::Instance) {
    WaveSpawner::Instance->set_AliveCount(WaveSpawner::Instance->get_AliveCount() + 1);
  }
  if (bodyCollider && bodyCollider->transform()->childCount() > 0) bodyChild = bodyCollider->transform()->GetChild(0);
  enemySkins = GetComponentsInChildren<EnemySkin>(true);
  BindHeadSphere();
  networkPosition = transform()->position();
  networkRotation = transform()->rotation();
  MatchSceneInitializer::creatureObjects.push_back(gameObject());
  if (!startNotifier) startNotifier = gameObject()->AddComponent<CreatureStartNotifier>();
  startNotifier->OnCreatureStarted();
  PlayOneShot(spawnSound);
}

void Creature::OnDestroy() {
  OnCreatureDestroyed();
  if (huntingSubscribed) WaveSpawner::LastEnemyLeft.Remove(this, &Creature::StartHunting);
  std::erase(MatchSceneInitializer::creatureObjects, gameObject());
}

// The head sphere rides on the model's head, keeping the place on it where it sits at rest.
void Creature::BindHeadSphere() {
  const Ref<Transform> model = bodyChild ? bodyChild : transform();
  headPart = headCollider ? model->FindDescendant("head") : nullptr;
  if (!headPart) return;
  const Ref<Transform> sphere = headCollider->transform();
  headRestPosition = headPart->InverseTransformPoint(sphere->position());
  headRestRotation = Quaternion::Inverse(headPart->rotation()) * sphere->rotation();
}

void Creature::LateUpdate() {
  if (!headPart || !headCollider || isDead) return;
  const Ref<Transform> sphere = headCollider->transform();
  sphere->set_position(headPart->TransformPoint(headRestPosition));
  sphere->set_rotation(headPart->rotation() * headRestRotation);
}

// Each frame.

void Creature::Update() {
  UpdateStatusEffects();
  if (audioSource) {
    const bool paused = Time::timeScale() == 0;
    if (paused) audioSource->set_enabled(false);
    if (!paused && sourcePaused) {
      audioSource->set_enabled(true);
      audioSource->Play();
    }
    sourcePaused = paused;
  }
  if (!isNetworked) return;
  if (pendingDestroy && Multiplayer::isMaster()) Multiplayer::Destroy(gameObject());
  if (!networkView->isMine() && !pendingDestroy) FollowOwner();
}

void Creature::FollowOwner() {
  const float rate = Time::deltaTime() * kFollowRate;
  transform()->set_position(Vector3::Lerp(transform()->position(), networkPosition, rate));
  transform()->set_rotation(Quaternion::Lerp(transform()->rotation(), networkRotation, rate));
}

// Movement and looks.

float Creature::GetWanderSpeed() {
  if (!animationSpeedMode) return walkSpeed * speedFactor;
  if (animationComponent) {
    if (const Ref<AnimationState> state = animationComponent->GetState(animationNames.walk)) {
      state->speed = walkAnimationSpeed * speedFactor;
    }
  }
  return walkAnimationSpeed * speedFactor * runSpeed;
}

float Creature::GetChaseSpeed() {
  if (!animationSpeedMode) return runSpeed * speedFactor;
  if (animationComponent) {
    if (const Ref<AnimationState> state = animationComponent->GetState(animationNames.run)) {
      state->speed = runAnimationSpeed * speedFactor;
    }
  }
  return runAnimationSpeed * speedFactor * walkSpeed;
}

Vector3 Creature::GetAimPoint() {
  // The middle of the head sphere, which a plan may draw ahead of the axis: a point on the axis at its height would
  // pass beside such a head when seen from the side.
  if (headCollider) return headCollider->transform()->TransformPoint(headCollider->center());
  Vector3 point = transform()->position();
  if (bodyCollider) {
    point.y += bodyCollider->size().y * kHeadlessAimShare;
  }
  return point;
}

void Creature::LookAt(float x, float y, float z) {
  const Vector3 direction = Vector3{x, y, z} - transform()->position();
  if (direction.sqrMagnitude() > 1e-6f) transform()->set_rotation(Quaternion::LookRotation(direction));
}

bool Creature::HasState(const std::string& name) const {
  return animationComponent && !name.empty() && animationComponent->GetState(name);
}

void Creature::CrossFade(const std::string& name) {
  animationComponent->CrossFade(name);
}

Ref<GameObject> Creature::BodyObject() const {
  return bodyCollider ? bodyCollider->gameObject() : nullptr;
}

void Creature::PlayIdle() {
  if (!animationComponent) return;
  animationComponent->Stop();
  if (HasState(animationNames.idle)) CrossFade(animationNames.idle);
  StopLoop();
}

void Creature::PlayWalk() {
  if (animationComponent) {
    animationComponent->Stop();
    if (HasState(animationNames.walk)) {
      CrossFade(animationNames.walk);
    } else if (HasState(animationNames.run)) {
      CrossFade(animationNames.run);
    }
  }
  StartLoop(walkLoopSound);
}

void Creature::PlayRun() {
  if (isNetworked) {
    if (echoedClip != EchoedClip::Run) {
      RpcRun();
      networkView->RPC(&Creature::RpcRun, RpcTarget::Others);
    }
    echoedClip = EchoedClip::Run;
    return;
  }
  if (HasState(animationNames.run)) CrossFade(animationNames.run);
  StartLoop(runLoopSound);
}

void Creature::RpcRun() {
  if (HasState(animationNames.run)) CrossFade(animationNames.run);
  StartLoop(runLoopSound);
  echoedClip = EchoedClip::Run;
}

void Creature::PlayAttack() {
  if (isNetworked) {
    if (echoedClip != EchoedClip::Attack) {
      PlayAttackAnimation();
      networkView->RPC(&Creature::RpcAttack, RpcTarget::Others);
    }
    echoedClip = EchoedClip::Attack;
    return;
  }
  PlayAttackAnimation();
}

void Creature::RpcAttack() {
  PlayAttackAnimation();
  echoedClip = EchoedClip::Attack;
}

void Creature::PlayAttackAnimation() {
  if (HasState(animationNames.attack)) {
    CrossFade(animationNames.attack);
  } else if (HasState(animationNames.attackFallback)) {
    CrossFade(animationNames.attackFallback);
  }
  StopLoop();
}

void Creature::StartLoop(const Ref<AudioClip>& clip) {
  if (!SoundOptions::SoundEnabled || !clip || !audioSource) return;
  if (audioSource->clip == clip) return;
  audioSource->clip = clip;
  audioSource->loop = true;
  audioSource->Play();
}

void Creature::StopLoop() {
  if (!walkLoopSound || !audioSource) return;
  audioSource->Pause();
  if (audioSource->clip == walkLoopSound || audioSource->clip == runLoopSound) audioSource->clip = nullptr;
}

void Creature::PlayOneShot(const Ref<AudioClip>& clip) {
  if (SoundOptions::SoundEnabled && clip && audioSource) audioSource->PlayOneShot(clip);
}

void Creature::Sink() {
  transform()->Translate(Vector3::down * (kSinkSpeed * Time::deltaTime()), Space::World);
}

void Creature::Despawn() {
  if (!isNetworked) {
    Destroy(gameObject());
    return;
  }
  if (Multiplayer::isMaster()) {
    Multiplayer::Destroy(gameObject());
    return;
  }
  pendingDestroy = true;
  if (bodyCollider) bodyCollider->gameObject()->SetActive(false);
  if (headCollider) headCollider->gameObject()->SetActive(false);
  for (const Ref<Behaviour>& behaviour : GetComponentsInChildren<Behaviour>(true)) {
    if (behaviour.As<Creature>() || behaviour.As<NetworkView>()) continue;
    behaviour->set_enabled(false);
  }
}

void Creature::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (!isNetworked) return;
  if (stream.isWriting()) {
    Vector3 position = transform()->position();
    Quaternion rotation = transform()->rotation();
    stream.Serialize(position);
    stream.Serialize(rotation);
  } else {
    stream.Serialize(networkPosition);
    stream.Serialize(networkRotation);
  }
}

void Creature::RpcSetHealth(float value) {
  // Only the creature's owner sets its health; the others' hits arrive as damage.
  const MessageInfo message = Multiplayer::CurrentMessage();
  const bool fromOwner = networkView && (networkView->isSceneView() ? message.senderIsMaster
                                                                    : message.sender.ID == networkView->ownerId());
  if (isNetworked && !fromOwner) return;
  health = value;
}

}  // namespace quenzo
