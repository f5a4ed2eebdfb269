#include "game/match/maps/map_catalogue.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<MapEntry> MapCatalogue::FindById(int) const {
  Unbuilt();
  return {};
}

Ref<MapEntry> MapCatalogue::FindByName(std::string_view) const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
