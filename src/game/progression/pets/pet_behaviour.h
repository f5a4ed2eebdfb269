#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

struct DefinitionRecord;

// A player's pet in a match.
class PetBehaviour : public MonoBehaviour {
 public:
  float get_RemainingReviveTime() const;

  const DefinitionRecord* definition = nullptr;
  float health = 0;
};

}  // namespace quenzo
