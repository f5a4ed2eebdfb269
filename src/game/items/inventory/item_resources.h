#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Where a weapon's prefab, its companion and its effects are read from, and reading them.
class ItemResources {
 public:
  static std::string BuildResourcePath(const std::string& prefabName);
  // Null, with an error line, for an unknown tag.
  static Ref<GameObject> FindItemPrefabByTag(const std::string& tag);
  // A weapon's companion prefab.
  static Ref<GameObject> LoadItemResource(const std::string& prefabName);
  static Ref<GameObject> LoadItemAsset(const Ref<GameObject>& prefab);
  static ResourceRequest<GameObject> StartItemAssetLoad(const std::string& prefabName);
  // Of a weapon's prefab, or of a copy of it. Throws KeyNotFound if the registry does not know it.
  static const std::string& TagOf(const Ref<Object>& weapon);
  static void UnloadIfWeakDevice();
  static Ref<GameObject> SpawnBeamEffect(const std::string& name, Vector3 position, Vector3 direction, float length);
  static void SetFirstChildActive(const Ref<GameObject>& object, bool active);
};

}  // namespace quenzo
