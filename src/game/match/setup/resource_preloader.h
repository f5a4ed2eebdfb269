#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps the prefabs that every match needs loaded for the whole run, so that no scene change has to build them again:
// the player, and what the maps place under their feet and over their heads.
class ResourcePreloader : public ScriptBehaviour {
 public:
  static constexpr char kPlayerPrefab[] = "match/player";
  static constexpr const char* kFolders[] = {"match/contacts/", "match/props/"};

  const std::vector<Ref<GameObject>>& get_Prefabs() const { return prefabs; }

 private:
  void Awake() override;

  std::vector<Ref<GameObject>> prefabs;
};

}  // namespace quenzo
