/*
 * Hands out projectile objects and takes them back for reuse. Get takes the longest-resting free
 * object or creates one, over the network in a multiplayer match; Return stops its body, parks it,
 * switches it off and queues it. Either way the object starts from the parking point.
 */
#include "game/match/projectiles/projectile_pool.h"

#include "engine/net/multiplayer.h"
#include "engine/physics/rigidbody.h"
#include "game/match/network/match_network_player.h"
#include "game/match/projectiles/weapon_projectile.h"

namespace quenzo {

QUENZO_REGISTER(ProjectilePool);

void ProjectilePool::Awake() {
  Instance = this;
  poolTransform = transform();
}

void ProjectilePool::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

Ref<GameObject> ProjectilePool::Get() {
  return Instance ? Instance->Take() : nullptr;
}

Ref<GameObject> ProjectilePool::Take() {
  // An object destroyed while it rested leaves an empty reference behind; these are dropped from
  // the front first.
  while (!freeObjects.empty() && !freeObjects.front())
    freeObjects.pop_front();
  if (!freeObjects.empty()) {
    const Ref<GameObject> object = freeObjects.front();
    freeObjects.pop_front();
    object->SetActive(true);
    return object;
  }
  Ref<GameObject> created;
  if (MatchNetworkPlayer::IsMultiplayer()) {
    created = Multiplayer::Instantiate(kPrefab, WeaponProjectile::kParkingPoint, Quaternion::identity);
  } else if (const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab)) {
    created = Instantiate(prefab, WeaponProjectile::kParkingPoint, Quaternion::identity);
  }
  if (created) created->transform()->SetParent(poolTransform, true);
  return created;
}

void ProjectilePool::Return(const Ref<GameObject>& object) {
  if (!object) return;
  if (const Ref<Rigidbody> body = object->GetComponent<Rigidbody>()) {
    body->velocity = Vector3::zero;
    body->isKinematic = false;
    body->useGravity = false;
    body->angularVelocity = Vector3::zero;
  }
  object->transform()->set_position(WeaponProjectile::kParkingPoint);
  object->SetActive(false);
  // Without a pool in the scene the object is still stopped and switched off, but not kept.
  if (Instance) Instance->freeObjects.push_back(object);
}

}  // namespace quenzo
