/*
 * Turns a hit on an offline enemy into lost health, feedback and a change of target. Start finds
 * the model, its stats and the skin; after that ApplyHit does the work, starting Flash, writing
 * the stats and handing the attacker to the relay. The texture helpers build a skin key, load that
 * skin and paint it over the model, and Flash uses the same painting to show and undo the flash.
 * The end time of the last hit sound is shared by all enemies, so hits on several at once do not
 * pile up sounds.
 */
#include "game/match/enemies/legacy/enemy_health.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/device/application.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/enemies/enemy_tables.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/scene/audio/sound_effects.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Added to the ground point, so a drop appears a quarter of a unit above the floor.
constexpr Vector3 kLootLift = {0, 0.25f, 0};

// The arena's waves make enemies weaker at first and stronger later.
void ScaleForWave(EnemyStats& stats, int wave) {
  // The factors are multiplied into the stats in place, so a second call on the same stats would
  // compound them; Start makes the one call for an enemy. Both speeds share one factor.
  const WaveRules& rules = WaveRules::Get();
  stats.walkSpeed *= rules.ArenaWaveSpeedFactor(wave);
  stats.runSpeed *= rules.ArenaWaveSpeedFactor(wave);
  stats.health *= rules.ArenaWaveHealthFactor(wave);
}

}  // namespace

QUENZO_REGISTER(EnemyHealth);

void EnemyHealth::Describe(Schema<EnemyHealth>& schema) {
  schema.Field("flashTexture", &EnemyHealth::flashTexture);
}

void EnemyHealth::Start() {
  // The model is the first child. Without one, stats and relay stay null and ApplyHit later
  // returns at its first check.
  if (transform()->childCount() == 0) return;
  model = transform()->GetChild(0)->gameObject();
  stats = model->GetComponent<EnemyStats>();
  // Outside the offline arena, before training is finished or without a spawner, the model's own
  // values stand unscaled.
  if (stats && WaveSpawner::InOfflineArena() && TrainingState::get_IsTrainingFinished() && WaveSpawner::Instance) {
    ScaleForWave(*stats, WaveSpawner::Instance->waveIndex);
  }
  relay = GetComponent<EnemyTargetRelay>();
  if (!EnemyController::IsSpecialEnemy(gameObject()->name())) {
    skinTexture = FindSkinTexture(model);
  } else if (const Ref<Renderer> renderer = model->GetComponentInChildren<Renderer>()) {
    // A special enemy keeps the texture its model already wears; it is remembered here because
    // Flash needs something to put back.
    skinTexture = renderer->material()->mainTexture;
  }
}

void EnemyHealth::ApplyHit(Ref<Transform> attacker, float amount) {
  if (!stats) return;
  if (amount < 0 && !flashing) StartCoroutine(&EnemyHealth::Flash);
  // Health stops at zero: 20 with an amount of -30 gives 0, not -10.
  stats->health = std::max(stats->health + amount, 0.f);
  bool fatal = Application::isDebugBuild();
  if (!fatal && stats->health > 0) {
    MatchScores::Current().set_MatchScore(MatchScores::Current().get_MatchScore() +
                                          ScoringRules::Get().creatureHitPoints);
  } else {
    fatal = true;
  }
  if (fatal) {
    DropLoot();
    alive = false;
  }
  if (stats->hitClip && TryStartSoundCooldown(stats->hitClip->length())) {
    SoundEffects::PlayOneShot(GetComponent<AudioSource>(), stats->hitClip);
  }
  // The change of target comes last and needs an attacker and a relay. A deployed object is always
  // taken; a player is taken unless the cloak is active, and one whose appearance or controller
  // cannot be found counts as visible.
  if (!attacker || !relay) return;
  const Ref<GameObject> by = attacker->gameObject();
  bool takes = by->CompareTag(TargetTags::kDeployable);
  if (by->CompareTag(TargetTags::kPlayer)) {
    const Ref<PlayerAppearance> body = by->GetComponent<PlayerAppearance>();
    const bool invisible = body && body->player && body->player->cloak->active;
    takes = takes || !invisible;
  }
  if (takes) relay->SetTarget(attacker, true);
}

// The flag spans the whole wait, so ApplyHit does not start a second flash during it.
Routine EnemyHealth::Flash() {
  flashing = true;
  ApplyTextureToHierarchy(model, flashTexture);
  co_await WaitForSeconds(kFlashSeconds);
  ApplyTextureToHierarchy(model, skinTexture);
  flashing = false;
}

void EnemyHealth::DropLoot() {
  const std::string* bonus = EnemyTables::Get().LevelBonus(SceneLoader::get_ActiveSceneName());
  // The lootDropped check matters because hits on an enemy already at zero health reach this
  // method again.
  if (!bonus || !EnemyController::IsSpecialEnemy(gameObject()->name()) || lootDropped) return;
  const Vector3 point = PrefabSpawning::GroundBelow(transform()->position()) + kLootLift;
  const Ref<EnemyController> controller = GetComponent<EnemyController>();
  const Ref<WaveSpawner> spawner = controller ? controller->waveSpawner : nullptr;
  // A prefab waiting on the spawner goes before the level's bonus by name. It is cleared after a
  // successful drop, so that it serves once; a failed spawn returns earlier, leaving both it and
  // lootDropped unchanged for another try.
  const Ref<GameObject> dropped = spawner && spawner->pendingDropPrefab
                                      ? PrefabSpawning::SpawnAt(spawner->pendingDropPrefab, point)
                                      : PrefabSpawning::SpawnByName(*bonus, point);
  if (!dropped) return;
  dropped->AddComponent<LevelLoot>();
  if (spawner) spawner->pendingDropPrefab = nullptr;
  lootDropped = true;
}

// With a clip of 0.4 seconds started at time 10, calls before 10.4 return false and leave the end
// time alone.
bool EnemyHealth::TryStartSoundCooldown(float seconds) {
  if (Time::time() < hitSoundUntil) return false;
  hitSoundUntil = Time::time() + seconds;
  return true;
}

Ref<Texture> EnemyHealth::LookUpSkin(const std::string& key) {
  const std::string path = kSkinFolder + key;
  const Ref<Texture> texture = Resources::Exists(path) ? Resources::Load<Texture>(path) : nullptr;
  if (!texture) Log::Info("No enemy skin {}", key);
  return texture;
}

Ref<Texture> EnemyHealth::FindSkinTexture(const Ref<GameObject>& model) {
  const Ref<Texture> texture = LookUpSkin(BuildSkinKey(model->name()));
  ApplyTextureToHierarchy(model, texture);
  return texture;
}

// For a model named Grunt the key is Grunt in the offline arena, Grunt_level3 on campaign level 3,
// and Grunt_training until training is finished.
std::string EnemyHealth::BuildSkinKey(const std::string& name) {
  if (WaveSpawner::InOfflineArena()) return name;
  if (TrainingState::get_IsTrainingFinished())
    return name + kSkinSeparator + std::to_string(CampaignLevelState::GetLevelNumber());
  return name + kTrainingSuffix;
}

// Walks the children depth first and leaves the root's own renderer alone. The skip comes before
// the recursion, which is what shields the whole branch below an untextured part.
void EnemyHealth::ApplyTextureToHierarchy(const Ref<GameObject>& root, const Ref<Texture>& texture) {
  if (!root) return;
  const Ref<Transform> parent = root->transform();
  for (int index = 0; index < parent->childCount(); ++index) {
    const Ref<Transform> child = parent->GetChild(index);
    if (child->name() == kUntexturedPart) continue;
    if (const Ref<Renderer> renderer = child->GetComponent<Renderer>()) renderer->material()->mainTexture = texture;
    ApplyTextureToHierarchy(child->gameObject(), texture);
  }
}

}  // namespace quenzo
