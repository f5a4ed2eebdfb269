#include "game/match/enemies/creature.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/creature_strength.h"
#include "game/match/enemies/enemy_skin.h"
#include "game/match/enemies/enemy_tables.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/status_effect.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/hit_kind.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr float kSinkSpeed = 7;
constexpr float kFollowRate = 5;
constexpr float kHeadlessAimShare = 0.75f;

}  // namespace

QUENZO_REGISTER(Creature);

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

// Set-up.

void Creature::Awake() {
  gameObject()->AddComponent<AnimationEventRelay>();
  startNotifier = GetComponent<CreatureStartNotifier>();
  audioSource = GetComponent<AudioSource>();
  voice.source = audioSource;
  isBoss = false;
  Initialise();
}

void Creature::Initialise() {
  clips.names = {};
  if (MatchNetworkPlayer::IsMultiplayer() && MatchNetworkPlayer::MatchMode() != GameMode::kCoop) {
    Destroy(gameObject());
    return;
  }
  networkView = GetComponent<NetworkView>();
  isNetworked = networkView && MatchNetworkPlayer::MatchMode() == GameMode::kCoop;
  clips.animation = GetComponentInChildren<Animation>();
  if (clips.animation) clips.animation->Stop();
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
  CreatureStrength::Scale(*this);
  if (!isNetworked && !MatchNetworkPlayer::InOfflineArena()) SubscribeToLastEnemy();
  pendingDestroy = false;
  health *= WaveRules::Get().CreatureTierHealthFactor(CreatureStrength::PlayerTier());
  startHealth = health;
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
  headSphere.Bind(bodyChild ? bodyChild : transform(), headCollider);
  networkPosition = transform()->position();
  networkRotation = transform()->rotation();
  MatchSceneInitializer::creatureObjects.push_back(gameObject());
  if (!startNotifier) startNotifier = gameObject()->AddComponent<CreatureStartNotifier>();
  startNotifier->OnCreatureStarted();
  voice.PlayOneShot(spawnSound);
}

void Creature::OnDestroy() {
  OnCreatureDestroyed();
  if (huntingSubscribed) WaveSpawner::LastEnemyLeft.Remove(this, &Creature::StartHunting);
  std::erase(MatchSceneInitializer::creatureObjects, gameObject());
}

void Creature::LateUpdate() {
  if (!isDead) headSphere.Follow();
}

// Each frame.

void Creature::Update() {
  statuses.Update();
  voice.FollowTimeScale();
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
  if (!animationSpeedMode) return walkSpeed * statuses.speedFactor;
  if (clips.animation) {
    if (const Ref<AnimationState> state = clips.animation->GetState(clips.names.walk)) {
      state->speed = walkAnimationSpeed * statuses.speedFactor;
    }
  }
  return walkAnimationSpeed * statuses.speedFactor * runSpeed;
}

float Creature::GetChaseSpeed() {
  if (!animationSpeedMode) return runSpeed * statuses.speedFactor;
  if (clips.animation) {
    if (const Ref<AnimationState> state = clips.animation->GetState(clips.names.run)) {
      state->speed = runAnimationSpeed * statuses.speedFactor;
    }
  }
  return runAnimationSpeed * statuses.speedFactor * walkSpeed;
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

Ref<GameObject> Creature::BodyObject() const {
  return bodyCollider ? bodyCollider->gameObject() : nullptr;
}

void Creature::PlayIdle() {
  if (!clips.animation) return;
  clips.animation->Stop();
  if (clips.Has(clips.names.idle)) clips.CrossFade(clips.names.idle);
  voice.StopLoop(walkLoopSound, runLoopSound);
}

void Creature::PlayWalk() {
  if (clips.animation) {
    clips.animation->Stop();
    if (clips.Has(clips.names.walk)) {
      clips.CrossFade(clips.names.walk);
    } else if (clips.Has(clips.names.run)) {
      clips.CrossFade(clips.names.run);
    }
  }
  voice.StartLoop(walkLoopSound);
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
  if (clips.Has(clips.names.run)) clips.CrossFade(clips.names.run);
  voice.StartLoop(runLoopSound);
}

void Creature::RpcRun() {
  if (clips.Has(clips.names.run)) clips.CrossFade(clips.names.run);
  voice.StartLoop(runLoopSound);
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
  if (clips.Has(clips.names.attack)) {
    clips.CrossFade(clips.names.attack);
  } else if (clips.Has(clips.names.attackFallback)) {
    clips.CrossFade(clips.names.attackFallback);
  }
  voice.StopLoop(walkLoopSound, runLoopSound);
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

namespace quenzo {
namespace {

constexpr float kFlashSeconds = 0.125f;
constexpr float kSinkDelayShare = 1.25f;
constexpr Vector3 kBonusLift = {0, 0.25f, 0};
constexpr Vector3 kBonusHollow = {0, 1.5f, 0};
// Weapon objects are named by their prefab and this.
constexpr char kWeaponNameSuffix[] = "(Clone)";
constexpr float kCertainDeath = -2147483648.0f;

}  // namespace

void Creature::ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int, const std::string& weaponName, int,
                           float amount) {
  if (MatchNetworkPlayer::IsMultiplayer()) {
    if (isDead) return;
    ApplyLocalDamage(nullptr, weaponName, true, hitKind, -amount);
    if (networkView) networkView->RPC(&Creature::RpcDamage, RpcTarget::Others, -amount, static_cast<int>(hitKind));
    if (ItemManager::sharedManager) {
      if (const Ref<MatchNetworkPlayer> network = ItemManager::sharedManager->myNetworkPlayer) {
        network->SetScore(MatchScores::Current().get_MatchScore());
        network->ArmCounter();
      }
    }
    return;
  }
  const auto source = attacker.As<Component>();
  const Ref<Transform> from = source ? source->transform() : nullptr;
  ApplyLocalDamage(from, weaponName, static_cast<bool>(from), hitKind, -amount);
}

void Creature::RpcDamage(float amount, int kind) {
  ChangeHealth(nullptr, false, static_cast<HitKind>(kind), amount);
}

void Creature::ApplyLocalDamage(Ref<Transform> attacker, const std::string& weaponName, bool byPlayer, HitKind kind,
                                float amount) {
  ChangeHealth(attacker, byPlayer, kind, amount);
  if (killCounted) return;
  if (health != 0 || !byPlayer) return;
  killCounted = true;
  const bool inRoom = MatchNetworkPlayer::IsMultiplayer() && RoomNetwork::room();
  if (TrainingState::get_IsTrainingFinished() && !inRoom && !SpawnedObjectHolder::IsActive() && !weaponName.empty()) {
    ReportKillToQuests(weaponName);
  }
}

void Creature::ReportKillToQuests(const std::string& weaponName) const {
  const std::string prefab = Text::Replace(weaponName, kWeaponNameSuffix, "");
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefab);
  const int category = record ? ItemRegistry::GetCategory(record->Tag) : -1;
  const bool campaign = !MatchNetworkPlayer::IsMultiplayer() && !MatchNetworkPlayer::InOfflineArena();
  QuestMediator::NotifyEnemyKilled(category, campaign);
}

void Creature::ChangeHealth(Ref<Transform> attacker, bool byPlayer, HitKind kind, float amount) {
  if (isDead) return;
  if (amount < 0 && !isFlashing) StartCoroutine(&Creature::HitFlash, kind == HitKind::Poison);
  ShowHitEffect(kind, amount);
  health = std::max(health + amount, 0.f);

  if (health == 0) {
    Die(byPlayer);
    if (byPlayer) DropBonus();
  } else if (byPlayer) {
    MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() +
                                          ScoringRules::Get().creatureHitPoints);
  }

  if (SoundOptions::SoundEnabled && audioSource && hurtSound && !hurtSoundLock) {
    hurtSoundLock = true;
    Invoke([this] { hurtSoundLock = false; }, hurtSound->length());
    audioSource->PlayOneShot(hurtSound);
  }
  if (attacker && health > 0 && brain) brain->Provoke(attacker);
}

void Creature::ShowHitEffect(HitKind kind, float& amount) const {
  const bool head = kind == HitKind::HeadShot;
  if (head) amount *= CombatRules::Get().creatureHeadHitFactor;
  if (DeviceClass::IsLowEndDevice) return;
  if (head && !headCollider) return;
  const Ref<EffectRing> ring = head                          ? Ref<EffectRing>(EffectRingAlt::Instance)
                               : EffectPoolsHolder::instance ? EffectPoolsHolder::instance->RingFor(kind)
                                                             : nullptr;
  const Ref<PooledEffect> effect = ring ? ring->NextFree() : nullptr;
  if (!effect) return;
  const Vector3 point = headCollider ? headCollider->transform()->TransformPoint(headCollider->center())
                                     : transform()->position() + Vector3::up * effectHeight;
  effect->PlayAt(false, transform()->position(), transform()->rotation(), point);
}

Routine Creature::HitFlash(bool second) {
  isFlashing = true;
  for (const Ref<EnemySkin>& skin : enemySkins) {
    if (skin) skin->ShowSolid(second);
  }
  co_await WaitForSeconds(kFlashSeconds);
  for (const Ref<EnemySkin>& skin : enemySkins) {
    if (skin) skin->ApplySkin();
  }
  isFlashing = false;
}

void Creature::DealDamage(const Ref<GameObject>& target, float amount) {
  if (target) {
    if (const Ref<IDamageable> damageable = target->GetComponent<IDamageable>()) {
      damageable->ApplyDamage(Ref<IDamageable>(this), HitKind::Creature, amount);
    }
  }
  voice.PlayOneShot(attackHitSound);
}

// Death.

void Creature::Die(bool byPlayer) {
  if (huntingSubscribed && !isNetworked && !SpawnedObjectHolder::IsActive()) {
    WaveSpawner::LastEnemyLeft.Remove(this, &Creature::StartHunting);
    huntingSubscribed = false;
  }
  if (brain) {
    brain->active = false;
    brain->SetWanderMode(false);
  }
  isDead = true;

  float seconds = deathSound ? deathSound->length() : 0;
  if (SoundOptions::SoundEnabled && audioSource && deathSound && !deathSoundLock) {
    deathSoundLock = true;
    Invoke([this] { deathSoundLock = false; }, seconds);
    audioSource->PlayOneShot(deathSound);
  }
  if (clips.animation) clips.animation->Stop();
  if (clips.Has(clips.names.death)) {
    clips.animation->Play(clips.names.death);
    const float length = clips.animation->GetState(clips.names.death)->length();
    seconds = std::max(seconds, length);
    Invoke([this] { isSinking = true; }, length * kSinkDelayShare);
  } else {
    isSinking = true;
  }
  StartCoroutine(&Creature::FinishDeath, seconds);

  if (bodyCollider) bodyCollider->set_enabled(false);
  if (headCollider) headCollider->set_enabled(false);
  if (byPlayer) MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() + scoreReward);
  KillMinions();
}

Routine Creature::FinishDeath(float seconds) {
  co_await WaitForSeconds(seconds);
  if (!isNetworked && !IsMinion() && !SpawnedObjectHolder::IsActive()) {
    if (const Ref<WaveSpawner> spawner = WaveSpawner::Instance) {
      spawner->OnEnemyKilled(spawner->GetProtectedCounter() + 1);
    }
  }
  Despawn();
}

void Creature::KillMinions() {
  if (minionPrefabs.empty() || !WaveSpawner::Instance) return;
  for (const Ref<GameObject>& minion : WaveSpawner::Instance->get_BossMinions()) {
    const Ref<Creature> creature = minion ? minion->GetComponent<Creature>() : nullptr;
    if (creature && !creature->isDead) creature->ChangeHealth(nullptr, false, HitKind::Normal, kCertainDeath);
  }
}

void Creature::DropBonus() {
  if (!isBoss || bonusDropped) return;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  const std::string* bonus = EnemyTables::Get().LevelBonus(scene);
  if (!bonus) return;
  Vector3 point = PrefabSpawning::GroundBelow(transform()->position()) + kBonusLift;
  if (scene == EnemyTables::Get().loweredBonusLevel) point = point - kBonusHollow;
  const Ref<WaveSpawner> spawner = WaveSpawner::Instance;
  const Ref<GameObject> dropped = spawner && spawner->pendingDropPrefab
                                      ? PrefabSpawning::SpawnAt(spawner->pendingDropPrefab, point)
                                      : PrefabSpawning::SpawnByName(*bonus, point);
  if (!dropped) return;
  dropped->AddComponent<LevelLoot>();
  if (spawner) spawner->pendingDropPrefab = nullptr;
  bonusDropped = true;
  // The level was finished by this death a moment ago, before there was anything to lead to: the arrow that led to
  // the boss turns to what it left, in the colour of a pickup.
  WaveSpawner::PointAt(dropped->transform(), false);
}

// Status effects.

void Creature::AddStatusEffect(CreatureStatus kind, float value, float duration) {
  statuses.Add(kind, value, duration);
  if (isNetworked && kind == CreatureStatus::Slow) {
    networkView->RPC(&Creature::RpcStatus, networkView->owner(), kind, duration, value);
  }
}

void Creature::RpcStatus(CreatureStatus kind, float duration, float value) {
  statuses.Add(kind, value, duration);
}

}  // namespace quenzo
