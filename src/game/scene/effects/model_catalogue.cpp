/*
 * Keeps released models in lists by resource name and hands them out again before it instantiates
 * new ones. Each new copy carries a PooledModel that remembers its name, and so the list it
 * returns to.
 */
#include "game/scene/effects/model_catalogue.h"

#include <algorithm>

#include "game/scene/effects/pooled_model.h"

namespace quenzo {
namespace {

constexpr Vector3 kBelowTheWorld{0, -10000, 0};

}  // namespace

QUENZO_REGISTER(ModelCatalogue);

Ref<GameObject> ModelCatalogue::LoadModel(const std::string& resource) {
  if (!instance) return nullptr;
  std::vector<Ref<GameObject>>& parked = instance->pool[resource];
  // A parked object may have been destroyed since, which leaves an empty reference behind.
  std::erase_if(parked, [](const Ref<GameObject>& object) { return !object; });
  if (!parked.empty()) {
    const Ref<GameObject> object = parked.front();
    parked.erase(parked.begin());
    // Activation runs PooledModel::OnEnable, which restarts the sound and the return timer.
    object->SetActive(true);
    return object;
  }

  const Ref<GameObject> prefab = Resources::Load<GameObject>(resource);
  if (!prefab) {
    Log::Debug("There is no model {}", resource);
    return nullptr;
  }
  const Ref<GameObject> object = Instantiate(prefab, kBelowTheWorld, Quaternion::identity, instance->transform());
  object->GetOrAddComponent<PooledModel>()->key = resource;
  return object;
}

void ModelCatalogue::ReleaseModel(const Ref<GameObject>& object, const std::string& resource) {
  object->transform()->set_position(kBelowTheWorld);
  object->SetActive(false);
  // The caller may have attached the model elsewhere; back under the catalogue it no longer shares
  // that parent's fate.
  object->transform()->SetParent(transform());
  // Listed twice, it would be handed to two callers at once.
  std::vector<Ref<GameObject>>& parked = pool[resource];
  if (std::ranges::count(parked, object) == 0) parked.push_back(object);
}

}  // namespace quenzo
