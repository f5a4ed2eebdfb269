#pragma once

#include <string>

#include "game/core/generic/singleton_behaviour.h"

namespace quenzo {

// One kind of egg.
struct EggDefinition {
  std::string id;
  std::string localizationKey;
};

// The eggs that the player owns.
class EggsManager : public SingletonBehaviour<EggsManager> {
 public:
  // Null for an unknown id.
  const EggDefinition* FindDefinition(const std::string& id) const;
  void AddEgg(const EggDefinition* definition);
};

}  // namespace quenzo
