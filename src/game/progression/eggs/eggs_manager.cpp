#include "game/progression/eggs/eggs_manager.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

const EggDefinition* EggsManager::FindDefinition(const std::string&) const {
  Unbuilt();
  return {};
}

void EggsManager::AddEgg(const EggDefinition*) {
  Unbuilt();
}

}  // namespace quenzo
