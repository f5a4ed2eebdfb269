#include "game/match/network/network_spawner.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void NetworkSpawner::RequestBonusAt(Vector3) {
  Unbuilt();
}

void NetworkSpawner::RequestWeaponDrop(const std::string&, Vector3) {
  Unbuilt();
}

void NetworkSpawner::SpawnScripted(int, int, Vector3) {
  Unbuilt();
}

void NetworkSpawner::Describe(Schema<NetworkSpawner>&) {
  Unbuilt();
}

void NetworkSpawner::Awake() {
  Unbuilt();
}

void NetworkSpawner::Start() {
  Unbuilt();
}

void NetworkSpawner::Update() {
  Unbuilt();
}

void NetworkSpawner::RemoveAllItems() {
  Unbuilt();
}

void NetworkSpawner::SyncToLatecomer(NetworkPlayer) {
  Unbuilt();
}

}  // namespace quenzo
