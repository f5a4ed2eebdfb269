/*
 * Runs an enemy in co-operative play, where the copy that owns the network view decides and the
 * others follow its calls. Awake settles whether this component or the offline parts play the
 * enemy, and Start prepares the model and shares the starting health. In the owner's Update the
 * enemy chases, attacks, or wanders and picks a target, then announces death once health is gone.
 * The Receive methods apply health, clips, death and view changes on each copy, mostly after
 * FromOwner has accepted the sender. The death itself happens in ReceiveDie, on the owner's copy
 * as on the others.
 */
#include "game/match/enemies/legacy/networked_enemy.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/render/texture.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/enemies/enemy_scaling.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_health.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/scene/audio/sound_effects.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

using Names = EnemyClipNames;

// A deployed object is never invisible, and a player without an appearance or controller counts as
// visible.
bool IsInvisiblePlayer(const Ref<Transform>& target) {
  if (!target || !target->gameObject()->CompareTag(TargetTags::kPlayer)) return false;
  const Ref<PlayerAppearance> body = target->GetComponent<PlayerAppearance>();
  return body && body->player && body->player->cloak->active;
}

}  // namespace

QUENZO_REGISTER(NetworkedEnemy);

// ReceiveDie is registered under the name Die, while the other remote methods carry their own
// names.
void NetworkedEnemy::Describe(Schema<NetworkedEnemy>& schema) {
  schema.Field("flashTexture", &NetworkedEnemy::flashTexture)
      .Method("StartSinking", &NetworkedEnemy::StartSinking)
      .Method("DestroySelf", &NetworkedEnemy::DestroySelf)
      .Remote("ReceiveHealth", &NetworkedEnemy::ReceiveHealth)
      .Remote("ReceiveHitFlash", &NetworkedEnemy::ReceiveHitFlash)
      .Remote("ReceiveChase", &NetworkedEnemy::ReceiveChase)
      .Remote("ReceiveAttack", &NetworkedEnemy::ReceiveAttack)
      .Remote("Die", &NetworkedEnemy::ReceiveDie)
      .Remote("ReceiveViewId", &NetworkedEnemy::ReceiveViewId);
}

// The key is the bare model name, without the level or training suffix that
// EnemyHealth::BuildSkinKey can add.
Ref<Texture> NetworkedEnemy::FindSkinTexture(const Ref<GameObject>& model) {
  const Ref<Texture> texture = EnemyHealth::LookUpSkin(model->name());
  EnemyHealth::ApplyTextureToHierarchy(model, texture);
  return texture;
}

void NetworkedEnemy::Awake() {
  if (transform()->childCount() > 0) model = transform()->GetChild(0)->gameObject();
  stats = model ? model->GetComponent<EnemyStats>() : nullptr;
  // From here on the health in play is this copy, which ReceiveHealth overwrites; the stats keep
  // the starting value that Start sends.
  if (stats) health = stats->health;
  // In a multiplayer match of another mode the whole object goes, not just this component.
  if (WaveSpawner::IsMultiplayer() && PlayerController::MatchMode() != GameMode::kCoop) {
    Destroy(gameObject());
    return;
  }
  // Offline only this component goes off, and the parts beside it carry on playing the enemy.
  if (PlayerController::MatchMode() != GameMode::kCoop) {
    set_enabled(false);
    return;
  }
  // In co-op this plays the enemy, and the parts beside it that play it offline stay off.
  const auto switchOff = [](const auto& part) {
    if (part) part->set_enabled(false);
  };
  switchOff(GetComponent<EnemyController>());
  switchOff(GetComponent<EnemySensor>());
  switchOff(GetComponent<EnemyTargetRelay>());
  switchOff(GetComponent<EnemyHealth>());
  switchOff(GetComponent<AreaWanderer>());
}

void NetworkedEnemy::Start() {
  // Leaving here keeps networkView null, so Update gets no further than its check of the host.
  if (!enabled() || !model || !stats) return;
  skinTexture = FindSkinTexture(model);
  agent = GetComponent<NavMeshAgent>();
  modelCollider = model->GetComponent<BoxCollider>();
  fallbackAttackName = Names::kFallbackAttack;
  // A full timer means the first strike comes one whole interval after the target is in range.
  attackTimer = stats->attackInterval;
  target = nullptr;
  if (const Ref<Animation> animation = model->GetComponent<Animation>()) {
    animation->Stop();
    animation->Play(HasClip(Names::kIdle) ? Names::kIdle : Names::kRun);
  }
  stats->runSpeed += Random::Range(-stats->speedJitter[0], stats->speedJitter[1]);
  networkView = GetComponent<NetworkView>();
  // The owner alone sends the starting health, so that all copies begin from its value.
  if (networkView && networkView->isMine())
    networkView->RPC(&NetworkedEnemy::ReceiveHealth, RpcTarget::All, stats->health);
}

bool NetworkedEnemy::FromOwner() const {
  // Only the owner of the view decides; its own calls run at once.
  if (!networkView || networkView->isMine()) return true;
  const MessageInfo message = Multiplayer::CurrentMessage();
  // For a view that belongs to the scene the sender must be the master. For another view the
  // sender's ID must match: with owner 3, a call from peer 5 is refused on the copies that do not
  // own the view.
  return networkView->isSceneView() ? message.senderIsMaster : message.sender.ID == networkView->ownerId();
}

void NetworkedEnemy::Update() {
  // This comes before the ownership check, so each copy removes itself once the host is gone or
  // has stopped.
  if (!NetworkedEnemyHost::instance || !NetworkedEnemyHost::instance->IsRunning()) {
    Destroy(gameObject());
    return;
  }
  // Past this point only the owner's copy runs; movement, targets and strikes are decided once and
  // not on every peer.
  if (!networkView || !networkView->isMine() || !stats || !agent) return;
  // A dead enemy leaves before the targeting and before the death call at the end, which therefore
  // stops repeating. At a sinking speed of 7, a frame of 0.02 seconds lowers it by 0.14 units.
  if (dead) {
    if (sinking) {
      transform()->set_position(transform()->position() +
                                Vector3::down * (EnemyController::kSinkSpeed * Time::deltaTime()));
    }
    return;
  }
  // Dropping a cloaked player here sends this same frame into the branch that chooses a new
  // target.
  if (IsInvisiblePlayer(target)) target = nullptr;
  // The timer limits how long a choice holds. When it runs out, one frame takes the other branch,
  // which chooses afresh even though the old target is still there.
  if (target && holdTimer > 0) {
    holdTimer -= Time::deltaTime();
    const Vector3 own = transform()->position();
    // The point has the enemy's own height, so looking at it turns the enemy without tilting it.
    // The range check below uses the real positions, height included.
    const Vector3 point = {target->position().x, own.y, target->position().z};
    const float squared = (target->position() - own).sqrMagnitude();
    // At a range of 3 the limit is 9 squared units, and a target at exactly 9 is still chased.
    if (squared >= stats->attackRange * stats->attackRange) {
      Chase(point, squared);
    } else {
      Attack(point);
    }
  } else {
    Wander();
    ChooseTarget();
  }
  // Every frame until its own copy has taken the call.
  if (health <= 0) networkView->RPC(&NetworkedEnemy::ReceiveDie, RpcTarget::All);
}

void NetworkedEnemy::Chase(Vector3 point, float) {
  repathTimer -= Time::deltaTime();
  // The path is renewed at intervals, not each frame, and the speed is worked out along with it,
  // so a change in the scaling level takes effect at the next renewal.
  if (repathTimer < 0) {
    agent->SetDestination(point);
    agent->speed = WaveRules::Get().EnemyRunSpeed(stats->runSpeed, EnemyScaling::get_EnemyScalingLevel());
    repathTimer = kRepathSeconds;
  }
  // Chasing refills the timer, so an enemy that steps out of range and back must wait the whole
  // interval again before it strikes.
  attackTimer = stats->attackInterval;
  EnterChase();
}

void NetworkedEnemy::Attack(Vector3 point) {
  // Clearing the path stops the enemy where it stands; Chase sets a new one when the target moves
  // off.
  agent->ResetPath();
  attackTimer -= Time::deltaTime();
  transform()->LookAt(point);
  if (attackTimer <= 0) {
    attackTimer = stats->attackInterval;
    SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->attackClip);
    // The sound plays for either kind of target, but damage is dealt here only to a deployed
    // object.
    if (target->gameObject()->CompareTag(TargetTags::kDeployable)) {
      if (const Ref<NetworkedDeployable> deployable = target->GetComponent<NetworkedDeployable>()) {
        deployable->TakeDamage(0, static_cast<float>(stats->damage));
      }
    }
  }
  // Called on every frame in range, not just on a strike, so the clip begins while the first
  // interval is still running.
  EnterAttack();
}

void NetworkedEnemy::Wander() {
  // The timer runs down only on frames without a held target, since Update calls this in that
  // branch alone.
  wanderTimer -= Time::deltaTime();
  if (wanderTimer > 0) return;
  wanderTimer = kWanderSeconds;
  agent->ResetPath();
  const Vector3 own = transform()->position();
  // Both draws are whole numbers shifted by 20, which puts the point within 20 units of the
  // world's origin on each axis.
  const Vector3 point = {static_cast<float>(Random::Range(0, 40) - 20), own.y,
                         static_cast<float>(Random::Range(0, 40) - 20)};
  transform()->LookAt(point);
  agent->SetDestination(point);
  agent->speed = stats->walkSpeed;
}

void NetworkedEnemy::ChooseTarget() {
  const auto& players = MatchSceneInitializer::players;
  // With no players the old target and the spent timer stay as they are, so the choice is tried
  // again on the next frame.
  if (players.empty()) return;
  holdTimer = kRetargetSeconds;
  const Vector3 own = transform()->position();
  const auto distance = [&](const Ref<Transform>& candidate) { return (candidate->position() - own).sqrMagnitude(); };
  Ref<Transform> best = players.front() ? players.front()->myTransform : nullptr;
  float nearest = best ? distance(best) : 1e18f;
  for (const Ref<PlayerController>& player : players) {
    if (!player || !player->myTransform || player->cloak->active) continue;
    // Distances are squared and the comparison is strict: a player at 25 loses to an object at 16,
    // but at equal values the earlier candidate stays. As players are checked first, a tie goes to
    // the player, unlike in EnemySensor.
    if (distance(player->myTransform) < nearest) {
      nearest = distance(player->myTransform);
      best = player->myTransform;
    }
  }
  for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(TargetTags::kDeployable)) {
    const Ref<NetworkedDeployable> deployable = object->GetComponent<NetworkedDeployable>();
    if (!deployable || !deployable->IsOperational()) continue;
    if (distance(object->transform()) < nearest) {
      nearest = distance(object->transform());
      best = object->transform();
    }
  }
  target = best;
}

void NetworkedEnemy::EnterChase() {
  // Update reaches this every frame of a chase; the remembered clip reduces that to one cross-fade
  // and one call to the others per change.
  if (echoedClip == EchoedClip::Chase) return;
  if (HasClip(Names::kRun)) CrossFadeTo(Names::kRun);
  networkView->RPC(&NetworkedEnemy::ReceiveChase, RpcTarget::Others);
  echoedClip = EchoedClip::Chase;
}

void NetworkedEnemy::EnterAttack() {
  if (echoedClip == EchoedClip::Attack) return;
  // The model's own attack clip is preferred, then the fallback. With neither, no clip plays, but
  // the state is still recorded and sent.
  if (HasClip(Names::kAttack)) {
    CrossFadeTo(Names::kAttack);
  } else if (HasClip(fallbackAttackName)) {
    CrossFadeTo(fallbackAttackName);
  }
  networkView->RPC(&NetworkedEnemy::ReceiveAttack, RpcTarget::Others);
  echoedClip = EchoedClip::Attack;
}

void NetworkedEnemy::SetHealthAndBroadcast(bool showHit, float value) {
  if (!networkView) return;
  // The call goes to all, so the sender's own health also changes through ReceiveHealth and not
  // directly.
  networkView->RPC(&NetworkedEnemy::ReceiveHealth, RpcTarget::All, value);
  if (!showHit || flashing) return;
  StartCoroutine(&NetworkedEnemy::Flash);
  // The flash has already been started locally, so only the others are told. A hit during a flash
  // changes the health without starting or sending another.
  networkView->RPC(&NetworkedEnemy::ReceiveHitFlash, RpcTarget::Others);
}

void NetworkedEnemy::SendViewId(int id) {
  // The sender is among the receivers, so its own copy also takes the new id through
  // ReceiveViewId.
  if (networkView) networkView->RPC(&NetworkedEnemy::ReceiveViewId, RpcTarget::All, id);
}

void NetworkedEnemy::ReceiveHealth(float value) {
  if (FromOwner()) health = value;
}

void NetworkedEnemy::ReceiveHitFlash() {
  if (!flashing) StartCoroutine(&NetworkedEnemy::Flash);
}

void NetworkedEnemy::ReceiveChase() {
  if (!FromOwner()) return;
  if (HasClip(Names::kRun)) CrossFadeTo(Names::kRun);
  echoedClip = EchoedClip::Chase;
}

void NetworkedEnemy::ReceiveAttack() {
  if (!FromOwner()) return;
  if (HasClip(Names::kAttack)) {
    CrossFadeTo(Names::kAttack);
  } else if (HasClip(fallbackAttackName)) {
    CrossFadeTo(fallbackAttackName);
  }
  echoedClip = EchoedClip::Attack;
}

void NetworkedEnemy::ReceiveDie() {
  // The owner may send the death more than once, and the dead flag makes later calls do nothing;
  // without it the sound, the clip and the timed calls would start over.
  if (PlayerController::MatchMode() != GameMode::kCoop || dead || !FromOwner()) return;
  // The agent must stop steering the transform, which Update lowers directly while the body sinks.
  if (agent) agent->set_enabled(false);
  float lasts = kSilentDeathSeconds;
  if (SoundOptions::SoundEnabled && stats) {
    // The length of the sound counts towards the enemy's stay even when the check below keeps it
    // silent because an earlier death sound is still running.
    lasts = stats->deathClip ? stats->deathClip->length() : 0;
    if (Time::time() >= deathSoundUntil) {
      deathSoundUntil = Time::time() + lasts;
      SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->deathClip);
    }
  }
  const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr;
  if (animation) animation->Stop();
  const char* deathName = Names::kDeath;
  if (animation && animation->GetState(deathName)) {
    animation->Play(deathName);
    const float clip = animation->GetState(deathName)->length();
    Invoke(&NetworkedEnemy::StartSinking, clip * EnemyController::kSinkDelayFactor);
    // The longer of the two decides: a sound of 3 seconds and a clip of 2 keep the enemy for 3.
    lasts = std::max(lasts, clip);
  } else {
    // With no death clip to wait for, sinking may begin on the owner's next frame.
    sinking = true;
  }
  Invoke(&NetworkedEnemy::DestroySelf, lasts);
  // The collider goes off as death begins, not when the object is destroyed, so the dying body no
  // longer takes part in collisions.
  if (modelCollider) modelCollider->set_enabled(false);
  dead = true;
  if (const Ref<AreaWanderer> wanderer = GetComponent<AreaWanderer>()) wanderer->SetActive(false);
}

void NetworkedEnemy::ReceiveViewId(int id) {
  // A peer that is not the owner must not move the enemy to another view.
  if (!networkView || !FromOwner()) return;
  networkView->set_viewID(NetworkViewID(id));
}

void NetworkedEnemy::DestroySelf() {
  Destroy(gameObject());
}

// Puts back the skin that Start found, so the flash depends on Start having run. The flag is held
// for the whole wait and checked by both callers, which keeps two flashes from overlapping.
Routine NetworkedEnemy::Flash() {
  flashing = true;
  EnemyHealth::ApplyTextureToHierarchy(model, flashTexture);
  co_await WaitForSeconds(EnemyHealth::kFlashSeconds);
  EnemyHealth::ApplyTextureToHierarchy(model, skinTexture);
  flashing = false;
}

// False also when the model or its animation is missing, so callers can test a clip without
// checking for either.
bool NetworkedEnemy::HasClip(const std::string& name) const {
  const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr;
  return animation && animation->GetState(name);
}

void NetworkedEnemy::CrossFadeTo(const std::string& name) const {
  if (const Ref<Animation> animation = model ? model->GetComponent<Animation>() : nullptr) animation->CrossFade(name);
}

}  // namespace quenzo
