#pragma once

#include "engine/scene/scene.h"
#include "game/match/maps/map_entry.h"

namespace quenzo {

// The register of playable maps.
class MapCatalogue : public MonoBehaviour {
 public:
  Ref<MapEntry> FindById(int id) const;

  static inline Ref<MapCatalogue> Instance;
  Ref<MapEntry> FindByName(std::string_view sceneName) const;
};

}  // namespace quenzo
