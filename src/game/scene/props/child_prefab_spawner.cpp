/*
 * Start lists the object among the spawners and makes the first copy; RespawnLater forgets a used
 * one and schedules the next Spawn.
 */
#include "game/scene/props/child_prefab_spawner.h"

#include "engine/net/multiplayer.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(ChildPrefabSpawner);

void ChildPrefabSpawner::Describe(Schema<ChildPrefabSpawner>& schema) {
  schema.Required("prefab", &ChildPrefabSpawner::prefab).Field("respawnDelay", &ChildPrefabSpawner::respawnDelay);
}

void ChildPrefabSpawner::Start() {
  // Must precede Spawn, which chooses by it between a shared scene object and a local copy.
  networked = MatchNetworkPlayer::IsMultiplayer();
  spawners.push_back(gameObject());
  Spawn();
}

void ChildPrefabSpawner::OnDestroy() {
  std::erase(spawners, gameObject());
}

void ChildPrefabSpawner::Spawn() {
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  instance = networked ? Multiplayer::InstantiateSceneObject(prefab, position, rotation)
                       : Instantiate(Resources::Load<GameObject>(prefab), position, rotation);
  // The copy can be missing, and then there is nothing to attach.
  if (instance) instance->transform()->SetParent(transform());
}

void ChildPrefabSpawner::RespawnLater() {
  // Only the reference is dropped here; the old copy isn't destroyed.
  instance = nullptr;
  Invoke(&ChildPrefabSpawner::Spawn, respawnDelay);
}

}  // namespace quenzo
