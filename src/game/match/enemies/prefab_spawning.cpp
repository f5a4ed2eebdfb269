/*
 * Builds a resource path from a weapon's name, loads the pickup there and places a copy in the
 * level. It also finds the ground under a drop and tells which level or map is being played.
 */
#include "game/match/enemies/prefab_spawning.h"

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"

namespace quenzo {
namespace {

constexpr char kMissing[] = "There is no pickup of the weapon '{}'";
// From a little above the point, so that ground at the point's own height is found, down as far as this.
constexpr float kGroundProbeLift = 0.5f;
constexpr float kGroundProbeReach = 40;

}  // namespace

QUENZO_REGISTER(LevelLoot);

Ref<GameObject> PrefabSpawning::LoadPrefab(const std::string& name) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kFolder + name + kSuffix);
  if (!prefab) Log::Warning(kMissing, name);
  return prefab;
}

Ref<GameObject> PrefabSpawning::SpawnByName(const std::string& name, Vector3 point) {
  const Ref<GameObject> prefab = LoadPrefab(name);
  if (!prefab) {
    Log::Warning(kMissing, name);
    return nullptr;
  }
  return SpawnAt(prefab, point);
}

// Neither the prefab nor the copy is tested for null here, so a caller checks first, as
// `SpawnByName` does.
Ref<GameObject> PrefabSpawning::SpawnAt(const Ref<GameObject>& prefab, Vector3 point, float scale) {
  const Ref<GameObject> object = Instantiate(prefab, point, Quaternion::identity);
  object->transform()->set_localScale(Vector3::one * scale);
  return object;
}

Vector3 PrefabSpawning::GroundBelow(Vector3 point) {
  RaycastHit hit;
  const int ground = LayerMask::GetMask({"Default"});
  // The probe starts 0.5 above the point and so reaches 39.5 below it: from height 10, ground at 0
  // is found, while ground at -30 is 40.5 away and the point comes back unchanged. Only the
  // Default layer counts as ground.
  if (!Physics::Raycast(point + Vector3::up * kGroundProbeLift, Vector3::down, hit, kGroundProbeReach, ground))
    return point;
  return hit.point;
}

int PrefabSpawning::GetModeLevel() {
  return WaveSpawner::IsMultiplayer() ? MatchScores::Current().get_ModeIndex() : CampaignLevelState::GetLevelNumber();
}

}  // namespace quenzo
