// How a creature takes hits, dies and scores, and its timed status effects.
#include <limits>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/enemy_skin.h"
#include "game/match/enemies/enemy_tables.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/status_effect.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/hit_kind.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr float kFlashSeconds = 0.125f;
// Multiplies the death clip's length: a 2 s clip starts the sinking after 2.5 s.
constexpr float kSinkDelayShare = 1.25f;
constexpr Vector3 kBonusLift = {0, 0.25f, 0};
constexpr Vector3 kBonusHollow = {0, 1.5f, 0};
// Weapon objects are named by their prefab and this.
constexpr char kWeaponNameSuffix[] = "(Clone)";
// Large enough to outweigh a creature's health, which ChangeHealth then clamps to 0.
constexpr float kCertainDeath = -2147483648.0f;

}  // namespace

// Takes damage as a positive amount and passes it on negated, as a change of health. In
// multiplayer the hit is applied here as the player's and sent to the others, who apply it without
// credit, so score and bonus come from one machine. No attacker is passed on in that branch, so
// the brain is not provoked by it.
void Creature::ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int, const std::string& weaponName, int,
                           float amount) {
  if (MatchType::Current().IsMultiplayer) {
    if (isDead) return;
    ApplyLocalDamage(nullptr, weaponName, true, hitKind, -amount);
    // Sends the amount before any head factor together with the hit kind, because each machine
    // applies the factor itself in ChangeHealth.
    if (networkView) networkView->RPC(&Creature::RpcDamage, RpcTarget::Others, -amount, static_cast<int>(hitKind));
    if (ItemManager::sharedManager) {
      if (const Ref<MatchNetworkPlayer> network = ItemManager::sharedManager->myNetworkPlayer) {
        // Must follow ApplyLocalDamage, which adds this hit's points to the score sent here.
        network->SetScore(MatchScores::Current().get_MatchScore());
        network->ArmCounter();
      }
    }
    return;
  }
  const auto source = attacker.As<Component>();
  const Ref<Transform> from = source ? source->transform() : nullptr;
  // Offline, any attacker that is a component with a transform counts as the player for score and
  // quests.
  ApplyLocalDamage(from, weaponName, static_cast<bool>(from), hitKind, -amount);
}

void Creature::RpcDamage(float amount, int kind) {
  ChangeHealth(nullptr, false, static_cast<HitKind>(kind), amount);
}

void Creature::ApplyLocalDamage(Ref<Transform> attacker, const std::string& weaponName, bool byPlayer, HitKind kind,
                                float amount) {
  ChangeHealth(attacker, byPlayer, kind, amount);
  // Lets a kill be counted once, even if more hits arrive on the dead creature.
  if (killCounted) return;
  // The exact comparison holds because ChangeHealth clamps health to 0.
  if (health != 0 || !byPlayer) return;
  killCounted = true;
  const bool inRoom = MatchType::Current().IsMultiplayer && RoomNetwork::room();
  if (TrainingState::get_IsTrainingFinished() && !inRoom && !SpawnedObjectHolder::IsActive() && !weaponName.empty()) {
    ReportKillToQuests(weaponName);
  }
}

// Strips the suffix to look the weapon up by prefab: "Bow(Clone)" becomes "Bow". A weapon without
// a record is reported with category -1.
void Creature::ReportKillToQuests(const std::string& weaponName) const {
  const std::string prefab = Text::Replace(weaponName, kWeaponNameSuffix, "");
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefab);
  const int category = record ? ItemRegistry::GetCategory(record->Tag) : -1;
  const bool campaign = !MatchType::Current().IsMultiplayer && !MatchType::Current().InOfflineArena;
  QuestMediator::NotifyEnemyKilled(category, campaign);
}

// The common path for local hits, remote hits and killed minions. A negative amount hurts and a
// positive one would heal. The isDead check keeps Die from running twice, and a killing hit earns
// the kill reward in Die instead of the points for a hit.
void Creature::ChangeHealth(Ref<Transform> attacker, bool byPlayer, HitKind kind, float amount) {
  if (isDead) return;
  if (amount < 0 && !isFlashing) StartCoroutine(&Creature::HitFlash, kind == HitKind::Poison);
  // Must come before health changes, since it takes the amount by reference and scales it for a
  // head shot: with a factor of 2, -40 becomes -80 and a health of 100 drops to 20.
  ShowHitEffect(kind, amount);
  health = std::max(health + amount, 0.f);

  if (health == 0) {
    Die(byPlayer);
    if (byPlayer) DropBonus();
  } else if (byPlayer) {
    MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() +
                                          ScoringRules::Get().creatureHitPoints);
  }

  // The lock lasts as long as the clip, so quick hits do not pile the same sound up; with sound
  // off it is not taken.
  if (SoundOptions::SoundEnabled && audioSource && hurtSound && !hurtSoundLock) {
    hurtSoundLock = true;
    Invoke(&Creature::ReleaseHurtLock, hurtSound->length());
    audioSource->PlayOneShot(hurtSound);
  }
  if (attacker && health > 0 && brain) brain->Provoke(attacker);
}

// Also scales head damage, and does so before the early returns, so that devices which show no
// effect still take the same damage.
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
  // The head collider's centre in world space, or a point effectHeight above the creature when it
  // has none.
  const Vector3 point = headCollider ? headCollider->transform()->TransformPoint(headCollider->center())
                                     : transform()->position() + Vector3::up * effectHeight;
  effect->PlayAt(false, transform()->position(), transform()->rotation(), point);
}

// Shows the solid skin for an eighth of a second; the argument is true for poison. isFlashing
// stops a second flash from overlapping, and the skins are checked again after the wait because
// some may have gone.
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
  // Plays even when the target is null or cannot take damage.
  PlayOneShot(attackHitSound);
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
  // Set before KillMinions, whose calls come back through ChangeHealth and Die: the flag keeps a
  // dead creature from being killed again.
  isDead = true;

  // The sound's length counts towards the wait even when sounds are switched off.
  float seconds = deathSound ? deathSound->length() : 0;
  if (SoundOptions::SoundEnabled && audioSource && deathSound && !deathSoundLock) {
    deathSoundLock = true;
    Invoke(&Creature::ReleaseDeathLock, seconds);
    audioSource->PlayOneShot(deathSound);
  }
  if (animationComponent) animationComponent->Stop();
  if (HasState(animationNames.death)) {
    animationComponent->Play(animationNames.death);
    const float length = animationComponent->GetState(animationNames.death)->length();
    // Removal waits for the longer of the two: a 3 s sound with a 2 s clip gives 3 s, with sinking
    // from 2.5 s on.
    seconds = std::max(seconds, length);
    Invoke(&Creature::StartSinking, length * kSinkDelayShare);
  } else {
    // With no death clip to wait for, it sinks from the brain's next update.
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
  // Only ordinary offline enemies advance the wave's kill count; minions, networked creatures and
  // those under an active SpawnedObjectHolder are just removed.
  if (!isNetworked && !IsMinion() && !SpawnedObjectHolder::IsActive()) {
    if (const Ref<WaveSpawner> spawner = WaveSpawner::Instance) {
      spawner->OnEnemyKilled(spawner->GetProtectedCounter() + 1);
    }
  }
  Despawn();
}

// Goes straight to ChangeHealth with no player credited, so the minions bring no score, bonus or
// quest progress.
void Creature::KillMinions() {
  if (minionPrefabs.empty() || !WaveSpawner::Instance) return;
  for (const Ref<GameObject>& minion : WaveSpawner::Instance->get_BossMinions()) {
    const Ref<Creature> creature = minion ? minion->GetComponent<Creature>() : nullptr;
    if (creature && !creature->isDead) creature->ChangeHealth(nullptr, false, HitKind::Normal, kCertainDeath);
  }
}

// Called for deaths caused by the player. A level without a bonus entry drops nothing, even if the
// spawner has a pending prefab.
void Creature::DropBonus() {
  if (!isBoss || bonusDropped) return;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  const std::string* bonus = EnemyTables::Get().LevelBonus(scene);
  if (!bonus) return;
  Vector3 point = PrefabSpawning::GroundBelow(transform()->position()) + kBonusLift;
  // Together with the lift this puts the bonus 1.25 units below the ground point: 0.25 up, then
  // 1.5 down.
  if (scene == EnemyTables::Get().loweredBonusLevel) point = point - kBonusHollow;
  const Ref<WaveSpawner> spawner = WaveSpawner::Instance;
  const Ref<GameObject> dropped = spawner && spawner->pendingDropPrefab
                                      ? PrefabSpawning::SpawnAt(spawner->pendingDropPrefab, point)
                                      : PrefabSpawning::SpawnByName(*bonus, point);
  if (!dropped) return;
  dropped->AddComponent<LevelLoot>();
  // Cleared so that the pending prefab is dropped once; bonusDropped is set only after a spawn
  // that worked.
  if (spawner) spawner->pendingDropPrefab = nullptr;
  bonusDropped = true;
  // The level was finished by this death a moment ago, before there was anything to lead to: the arrow that led to
  // the boss turns to what it left, in the colour of a pickup.
  WaveSpawner::PointAt(dropped->transform(), false);
}

// Status effects.

void Creature::AddStatusEffect(CreatureStatus kind, float value, float duration) {
  AddStatusLocally(kind, value, duration);
  if (isNetworked && kind == CreatureStatus::Slow) {
    // The remote call takes duration before value, the reverse of AddStatusLocally. Both are
    // floats, so a swap would compile unnoticed.
    networkView->RPC(&Creature::RpcStatus, networkView->owner(), kind, duration, value);
  }
}

void Creature::RpcStatus(CreatureStatus kind, float duration, float value) {
  AddStatusLocally(kind, value, duration);
}

void Creature::AddStatusLocally(CreatureStatus kind, float value, float duration) {
  // Holds one effect per kind. A repeated Slow renews its value and duration and sets speedFactor
  // at once; a repeat of another kind is ignored and the running one goes on.
  const auto existing = std::ranges::find(statusEffects, kind, &StatusEffect::get_Kind);
  if (existing != statusEffects.end()) {
    if (kind == CreatureStatus::Slow) {
      (*existing)->Refresh(value, duration);
      speedFactor = value;
    }
    return;
  }
  auto effect = std::make_shared<StatusEffect>(kind, value, duration);
  // A new Slow changes speedFactor when the effect starts, not when it is added, and its end puts
  // the factor back to 1.
  effect->Started.Add(this, [this](StatusEffect& started) {
    if (started.get_Kind() == CreatureStatus::Slow) speedFactor = started.ValueAsFloat();
  });
  effect->Ended.Add(this, [this](StatusEffect& ended) {
    if (ended.get_Kind() == CreatureStatus::Slow) speedFactor = 1;
  });
  statusEffects.push_back(std::move(effect));
}

void Creature::UpdateStatusEffects() {
  for (size_t i = 0; i < statusEffects.size(); ++i) {
    StatusEffect& effect = *statusEffects[i];
    if (!effect.get_Active()) {
      // The first pass only starts the effect; its time begins to run on the next one.
      effect.Start();
      continue;
    }
    effect.set_Remaining(effect.get_Remaining() - Time::deltaTime());
    if (effect.get_Remaining() > 0) continue;
    effect.End();
    // The reference taken above must not be used after this, as the list may have held the last
    // owner of the effect.
    statusEffects.erase(statusEffects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace quenzo
