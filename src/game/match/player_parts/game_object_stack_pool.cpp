/*
 * Fills a stack with copies of a prefab up front, so that taking one only switches it on and
 * giving it back switches it off. A copy with a timer returns itself: switching on sets its
 * deadline, and the first update past that hands it back.
 */
#include "game/match/player_parts/game_object_stack_pool.h"

namespace quenzo {

QUENZO_REGISTER(GameObjectStackPool);
QUENZO_REGISTER(PooledLifetime);

void GameObjectStackPool::Describe(Schema<GameObjectStackPool>& schema) {
  schema.Required("prefab", &GameObjectStackPool::prefab).Field("capacity", &GameObjectStackPool::capacity);
}

void GameObjectStackPool::Awake() {
  for (int i = 0; i < capacity; ++i) {
    items.push_back(Instantiate(prefab, transform()));
    if (const auto timer = items.back()->GetComponent<PooledLifetime>()) timer->pool = this;
  }
}

Ref<GameObject> GameObjectStackPool::Take() {
  if (items.empty()) return nullptr;
  const Ref<GameObject> object = items.back();
  items.pop_back();
  object->SetActive(true);
  return object;
}

void GameObjectStackPool::Release(Ref<GameObject> object) {
  if (std::ssize(items) >= capacity) return;
  object->transform()->SetParent(transform());
  // Undoes any scaling by the last user, so the next starts at one.
  object->transform()->set_localScale(Vector3::one);
  object->SetActive(false);
  items.push_back(std::move(object));
}

void PooledLifetime::Describe(Schema<PooledLifetime>& schema) {
  schema.Field("pool", &PooledLifetime::pool).Field("lifetime", &PooledLifetime::lifetime);
}

void PooledLifetime::OnEnable() {
  // Counted afresh at each switching on: at time 10 with lifetime 1, it is due after 11.
  releaseTime = Time::time() + lifetime;
}

void PooledLifetime::Update() {
  if (pool && releaseTime < Time::time()) pool->Release(gameObject());
}

}  // namespace quenzo
