/*
 * Waits for the end of the frame, then searches the scene by class name and instantiates the
 * prefab if nothing matches.
 */
#include "game/core/components/instance_spawner.h"

namespace quenzo {

QUENZO_REGISTER(InstanceSpawner);

void InstanceSpawner::Describe(Schema<InstanceSpawner>& schema) {
  schema.Required("prefab", &InstanceSpawner::prefab).Required("watchedClass", &InstanceSpawner::watchedClass);
}

Routine InstanceSpawner::SpawnIfMissing() {
  co_await WaitForEndOfFrame();
  const auto isWatched = [this](const Ref<Component>& component) {
    // Through a reference, typeid gives the object's actual class, so one derived from the watched
    // class does not match.
    const Component& found = *component;
    return TypeName(typeid(found)) == watchedClass;
  };
  if (std::ranges::none_of(FindObjectsOfType<Component>(), isWatched)) Instantiate(prefab);
}

}  // namespace quenzo
