/*
 * Drops weapon pickups at random points of the tagged zones while an offline arena runs. Start
 * builds two parallel lists, prefabs and weights, in which one index means one kind of item.
 * StartSpawnLoop starts the coroutine, and each round of it waits, then draws a zone, a point and
 * a kind, and hands the new object to Keep, which limits how many lie about. In multiplayer the
 * lists stay empty and the loop is not started.
 */
#include "game/match/waves/enemy_spawn_director.h"

#include <numeric>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/network_spawner.h"
#include "game/match/waves/scene_kill_goals.h"

namespace quenzo {
namespace {

constexpr char kCopySuffix[] = "(Clone)";

}  // namespace

QUENZO_REGISTER(EnemySpawnDirector);

void EnemySpawnDirector::Describe(Schema<EnemySpawnDirector>&) {}

// With weights 2, 3 and 5, a draw of 4.5 is not below 2 but is below 2 + 3, so the result is 1. A
// draw equal to the total passes no sum and falls back to 0.
int EnemySpawnDirector::IndexForDraw(const std::vector<int>& weights, float draw) {
  float sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (draw < sum + static_cast<float>(weights[i])) return static_cast<int>(i);
    sum += static_cast<float>(weights[i]);
  }
  return 0;
}

std::optional<int> EnemySpawnDirector::ChooseIndex(const std::vector<int>& weights,
                                                   const std::function<bool(int)>& accepts) {
  // Drawing again until a kind is accepted gives each accepted kind its share of their summed weight, and never ends
  // when none is; so the draw is made once, among the accepted kinds alone. When only a few of hundreds are allowed,
  // a bounded number of redraws would nearly always miss them.
  std::vector<int> accepted;
  std::vector<int> acceptedWeights;
  for (int index = 0; index < std::ssize(weights); ++index) {
    // The weight is tested first, so `accepts` is not asked about a kind without weight. With
    // weights 4, 0, 6 and 10 and the last one refused, indexes 0 and 2 remain with a total of 10;
    // a draw of 7 gives position 1, which maps back to index 2.
    if (weights[index] <= 0 || !accepts(index)) continue;
    accepted.push_back(index);
    acceptedWeights.push_back(weights[index]);
  }
  if (accepted.empty()) return std::nullopt;
  const float total = static_cast<float>(std::accumulate(acceptedWeights.begin(), acceptedWeights.end(), 0));
  return accepted[IndexForDraw(acceptedWeights, Random::Range(0.f, total))];
}

void EnemySpawnDirector::Awake() {
  // Weapons come where the other pickups do, not where the enemies come from.
  zones = GameObject::FindGameObjectsWithTag(NetworkSpawner::kZoneTag);
  waveSpawner = GetComponent<WaveSpawner>();
}

void EnemySpawnDirector::Start() {
  if (WaveSpawner::IsMultiplayer() || !ItemManager::sharedManager) return;
  ItemManager::sharedManager->CompleteLoading();
  pickList = ItemManager::sharedManager->get_LoadedPrefabs();
  for (const Ref<GameObject>& prefab : pickList) {
    const Ref<ItemPrefab> item = prefab ? prefab->GetComponent<ItemPrefab>() : nullptr;
    // A missing prefab or one without an ItemPrefab still gets an entry, of weight 0, so that both
    // lists keep the same indexes.
    weights.push_back(item ? item->dropWeight : 0);
  }
}

float EnemySpawnDirector::TotalWeight() const {
  return static_cast<float>(std::accumulate(weights.begin(), weights.end(), 0));
}

void EnemySpawnDirector::StartSpawnLoop() {
  if (WaveSpawner::InOfflineArena() && !WaveSpawner::IsMultiplayer()) StartCoroutine(&EnemySpawnDirector::SpawnLoop);
}

bool EnemySpawnDirector::MayDrop(int index) const {
  if (index == lastPickIndex || index >= std::ssize(pickList) || !pickList[index]) return false;
  // The registry is searched by the plain prefab name, so the suffix that instantiated objects
  // carry is taken off first.
  const ItemRecord* record = ItemRegistry::GetByPrefabName(Text::Replace(pickList[index]->name(), kCopySuffix, ""));
  if (!record) return false;
  if (WaveSpawner::InOfflineArena() && std::ranges::count(WaveSpawner::allowedItemTags, record->Tag) == 0) return false;
  return ItemRegistry::IsFoundOnly(record->Tag);
}

Routine EnemySpawnDirector::SpawnLoop() {
  while (true) {
    co_await WaitForSeconds(WaveRules::Get().arenaWeaponDropSeconds);
    while (waveSpawner && waveSpawner->oneEnemyLeft)
      co_await NextFrame();
    const int left = SceneKillGoals::GetActiveSceneValue() - (waveSpawner ? waveSpawner->GetProtectedCounter() : 0);
    // In the arena the loop goes on between waves. Elsewhere it ends once the goal is covered by
    // the protected counter, unless a boss is active.
    if (!WaveSpawner::InOfflineArena() && left < 1 && waveSpawner && !waveSpawner->bossActive) co_return;
    DropOne();
  }
}

void EnemySpawnDirector::DropOne() {
  if (zones.empty()) return;
  const Ref<GameObject>& zone = zones[Random::Range(0, static_cast<int>(zones.size()))];
  if (!zone) return;
  const Vector3 point = WaveSpawner::RandomPointInZone(zone);
  const std::optional<int> chosen = ChooseIndex(weights, [this](int index) { return MayDrop(index); });
  if (!chosen) return;
  Keep(PrefabSpawning::SpawnByName(pickList[*chosen]->name(), point));
}

void EnemySpawnDirector::Keep(Ref<GameObject> drop) {
  spawnedItems.push_back(std::move(drop));
  if (std::ssize(spawnedItems) > WaveRules::Get().arenaWeaponDrops) {
    // One drop is added at a time, so taking one away restores the limit. The oldest may be gone
    // already, but its entry has to go all the same.
    if (spawnedItems.front()) Destroy(spawnedItems.front());
    spawnedItems.erase(spawnedItems.begin());
  }
}

}  // namespace quenzo
