#include "game/match/setup/resource_preloader.h"

#include "engine/scene/resources.h"

namespace quenzo {

QUENZO_REGISTER(ResourcePreloader);

void ResourcePreloader::Awake() {
  DontDestroyOnLoad(gameObject());
  if (const Ref<GameObject> player = Resources::Load<GameObject>(kPlayerPrefab)) prefabs.push_back(player);
  for (const char* folder : kFolders) {
    for (const Ref<GameObject>& prefab : Resources::LoadAll<GameObject>(folder))
      prefabs.push_back(prefab);
  }
}

}  // namespace quenzo
