#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// The scene's pool of models and effects, such as explosions, by resource name.
class ModelCatalogue : public ScriptBehaviour {
 public:
  static inline Ref<ModelCatalogue> instance;

  // An active copy, out of sight, for the caller to place. Empty when there is no such prefab, or no catalogue.
  static Ref<GameObject> LoadModel(const std::string& resource);
  void ReleaseModel(const Ref<GameObject>& object, const std::string& resource);

 private:
  void Awake() override { instance = this; }

  std::map<std::string, std::vector<Ref<GameObject>>> pool;
};

}  // namespace quenzo
