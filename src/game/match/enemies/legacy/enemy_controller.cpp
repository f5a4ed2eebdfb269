/*
 * Takes an enemy through its life: Start reads its stats from the model and counts it among the
 * living, SetTarget gives it something to chase, Update runs after that and strikes, and Die ends
 * it. The relay further down sits on the same object, passes targets on and sends Die once the
 * health component no longer reports it alive. Dying is spread over time: the body sinks, after
 * its death clip has begun if it has one, until DestroySelf removes it. Without stats the enemy
 * neither chases nor strikes.
 */
#include "game/match/enemies/legacy/enemy_controller.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/enemies/enemy_scaling.h"
#include "game/match/enemies/legacy/enemy_health.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/state/match_scores.h"
#include "game/match/weapons/target_tags.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {
namespace {

float ClipLength(const Ref<AudioClip>& clip) {
  return clip ? clip->length() : 0;
}

}  // namespace

QUENZO_REGISTER(EnemyController);

// The relay sends "Die" by name, so the name here must stay the same as there.
void EnemyController::Describe(Schema<EnemyController>& schema) {
  schema.Method("Die", &EnemyController::Die)
      .Method("StartSinking", &EnemyController::StartSinking)
      .Method("DestroySelf", &EnemyController::DestroySelf)
      .Method(AreaWanderer::kSwitchedOnMessage, &EnemyController::OnWanderStart);
}

bool EnemyController::IsSpecialEnemy(const std::string& objectName) {
  return objectName.find(WaveSpawner::kBossPrefix) != std::string::npos;
}

// The angle in degrees from one vector to the other, signed by the turn about the axis: from (0,
// 0, 1) to (1, 0, 0) about (0, 1, 0) it is 90, and the other way round -90. The axis must have
// length 1 and stand at right angles to both vectors, or the angle is off.
float EnemyController::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return std::atan2(Vector3::Dot(axis, Vector3::Cross(from, to)), Vector3::Dot(from, to)) * 57.29578f;
}

void EnemyController::Awake() {
  if (transform()->childCount() > 0) model = transform()->GetChild(0)->gameObject();
}

void EnemyController::Start() {
  if (!enabled()) return;
  ownTransform = transform();
  agent = GetComponent<NavMeshAgent>();
  if (model) modelCollider = model->GetComponent<BoxCollider>();
  fallbackAttackName = EnemyClipNames::kFallbackAttack;
  if (const Ref<GameObject> holder = GameObject::FindWithTag(WaveSpawner::kTag)) {
    waveSpawner = holder->GetComponent<WaveSpawner>();
  }
  // Counted before the test for stats, as Die reports the kill with or without them.
  if (waveSpawner) waveSpawner->set_AliveCount(waveSpawner->get_AliveCount() + 1);
  stats = model ? model->GetComponent<EnemyStats>() : nullptr;
  if (!stats) return;
  attackInterval = attackTimer =
      WaveRules::Get().EnemyAttackInterval(stats->attackInterval, EnemyScaling::get_EnemyScalingLevel());
  target = nullptr;
  if (const Ref<Animation> animation = model->GetComponent<Animation>()) animation->Stop();
  PlayIdle();
  // The first bound is negated and the second is not: the default {-0.5, 0.5} always adds 0.5.
  stats->runSpeed += Random::Range(-stats->speedJitter[0], stats->speedJitter[1]);
  if (WaveSpawner::InOfflineArena()) return;
  // The random part is in runSpeed by now and is scaled with it: 3 + 0.5 at a factor of 1.2 gives
  // 4.2.
  const float factor = OfflinePlay::get_EnemyStrengthFactor();
  stats->runSpeed *= factor;
  stats->health *= factor;
  stats->walkSpeed *= factor;
  if (IsSpecialEnemy(gameObject()->name())) return;
  WaveSpawner::LastEnemyLeft.Add(this, &EnemyController::StartHunting);
  subscribed = true;
  // The event may have been raised before this enemy subscribed.
  if (waveSpawner && waveSpawner->IsLastEnemyPending()) StartHunting();
}

void EnemyController::OnDestroy() {
  // Die calls this too, so the flag keeps the later call at destruction from removing the handler
  // again.
  if (subscribed) WaveSpawner::LastEnemyLeft.Remove(this, &EnemyController::StartHunting);
  subscribed = false;
}

void EnemyController::StartHunting() {
  if (!stats) return;
  const WaveRules& rules = WaveRules::Get();
  // The speed is only ever raised, so a faster enemy keeps its own, while the sight range is
  // replaced outright.
  stats->runSpeed = std::max(stats->runSpeed, rules.huntingRunSpeed);
  stats->sightRange = rules.huntingSightRange;
}

void EnemyController::Update() {
  if (dead) {
    if (sinking)
      ownTransform->set_position(ownTransform->position() + Vector3::down * (kSinkSpeed * Time::deltaTime()));
    return;
  }
  if (!target || !stats || !agent) return;
  const Vector3 own = ownTransform->position();
  // At the enemy's own height, so that LookAt turns it without tilting it; the range test below
  // counts the height difference.
  const Vector3 goal = {target->position().x, own.y, target->position().z};
  const float squared = (target->position() - own).sqrMagnitude();
  // Squares are compared, which saves a square root: at a range of 2, a target 2 away gives 4 >= 4
  // and is still chased.
  if (squared >= stats->attackRange * stats->attackRange) {
    agent->SetDestination(goal);
    agent->speed = WaveRules::Get().EnemyRunSpeed(stats->runSpeed, EnemyScaling::get_EnemyScalingLevel());
    // Refilled on the run, so that the first strike comes a full interval after the target is in
    // range.
    attackTimer = attackInterval;
    PlayRun();
    return;
  }
  agent->ResetPath();
  attackTimer -= Time::deltaTime();
  ownTransform->LookAt(goal);
  if (attackTimer > 0) return;
  // It strikes deployed objects only; a player it just faces.
  if (target->gameObject()->CompareTag(TargetTags::kDeployable)) {
    if (const Ref<NetworkedDeployable> deployable = target->GetComponent<NetworkedDeployable>()) {
      deployable->TakeDamage(0, static_cast<float>(stats->damage));
    }
  }
  attackTimer = attackInterval;
  SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->attackClip);
  if (HasClip(EnemyClipNames::kAttack)) {
    CrossFadeTo(EnemyClipNames::kAttack);
  } else if (model && model->GetComponent<Animation>() &&
             model->GetComponent<Animation>()->GetState(fallbackAttackName)) {
    CrossFadeTo(fallbackAttackName);
  }
}

void EnemyController::SetTarget(Ref<Transform> newTarget, bool isEngaged) {
  engaged = isEngaged;
  // Handing over the same target again plays no sound and keeps the path; only the engaged flag
  // and the wanderer are set anew.
  if (newTarget && newTarget != target) {
    if (agent && agent->enabled()) agent->ResetPath();
    if (stats) SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->alertClip);
    PlayRun();
  } else if (!newTarget && target) {
    if (agent && agent->enabled()) agent->ResetPath();
    PlayIdle();
  }
  // Replaced only now, since the tests above need the old target.
  target = newTarget;
  if (const Ref<AreaWanderer> wanderer = GetComponent<AreaWanderer>()) wanderer->SetActive(!newTarget);
}

bool EnemyController::HasClip(const char* name) const {
  const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr;
  return animation && animation->GetState(name);
}

void EnemyController::CrossFadeTo(const std::string& name) const {
  if (const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr) animation->CrossFade(name);
}

void EnemyController::PlayIdle() {
  if (HasClip(EnemyClipNames::kIdle)) {
    CrossFadeTo(EnemyClipNames::kIdle);
  } else {
    CrossFadeTo(EnemyClipNames::kRun);
  }
}

void EnemyController::PlayRun() {
  if (HasClip(EnemyClipNames::kRun)) CrossFadeTo(EnemyClipNames::kRun);
}

void EnemyController::Die() {
  if (dead) return;
  OnDestroy();
  // SetTarget leaves the path of a disabled agent alone, so a target given after death does not
  // touch it.
  if (agent) agent->set_enabled(false);
  const float sound = stats ? ClipLength(stats->deathClip) : 0;
  if (Time::time() >= deathSoundUntil) {
    deathSoundUntil = Time::time() + sound;
    if (stats) SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->deathClip);
  }
  // The body stays for the longer of sound and clip: a sound of 1.2 s and a clip of 2 s give 2 s.
  // With no clip it starts to sink at once and goes when the sound's length is over.
  float lasts = sound;
  const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr;
  if (animation) animation->Stop();
  const char* deathName = EnemyClipNames::kDeath;
  if (animation && animation->GetState(deathName)) {
    animation->Play(deathName);
    const float clip = animation->GetState(deathName)->length();
    Invoke(&EnemyController::StartSinking, clip * kSinkDelayFactor);
    lasts = std::max(sound, clip);
  } else {
    sinking = true;
  }
  Invoke(&EnemyController::DestroySelf, lasts);
  if (modelCollider) modelCollider->set_enabled(false);
  dead = true;
  if (const Ref<AreaWanderer> wanderer = GetComponent<AreaWanderer>()) wanderer->SetActive(false);
  if (waveSpawner) waveSpawner->OnEnemyKilled(waveSpawner->GetProtectedCounter() + 1);
  if (stats) MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() + stats->scoreReward);
}

void EnemyController::DestroySelf() {
  Destroy(gameObject());
}

void EnemyController::StopPhysics() {
  if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) {
    body->velocity = Vector3::zero;
    body->angularVelocity = Vector3::zero;
  }
}

void EnemyController::InvokeAfter(std::function<void()> action, float delay) {
  StartCoroutine(RunAfter(std::move(action), delay));
}

// The action is taken by value, as the routine outlives the call that started it and a reference
// could dangle after the wait.
Routine EnemyController::RunAfter(std::function<void()> action, float delay) {
  co_await WaitForSeconds(delay);
  if (action) action();
}

// The relay.

QUENZO_REGISTER(EnemyTargetRelay);

void EnemyTargetRelay::Describe(Schema<EnemyTargetRelay>&) {}

void EnemyTargetRelay::Start() {
  target = nullptr;
  controller = GetComponent<EnemyController>();
  healthComponent = GetComponent<EnemyHealth>();
  ownTransform = transform();
  sensor = GetComponent<EnemySensor>();
}

void EnemyTargetRelay::SetTarget(Ref<Transform> newTarget, bool isEngaged) {
  target = newTarget;
  engaged = isEngaged;
  if (controller) controller->SetTarget(newTarget, isEngaged);
}

void EnemyTargetRelay::Update() {
  // Health is polled each frame, and deathSent keeps it to one message. Without a health component
  // none is sent.
  if (deathSent || !healthComponent || healthComponent->get_IsAlive()) return;
  gameObject()->SendMessage("Die");
  if (sensor) sensor->active = false;
  deathSent = true;
}

}  // namespace quenzo
