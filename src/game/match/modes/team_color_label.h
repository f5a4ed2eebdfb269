#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Colours a name by its side.
class TeamColorLabel : public MonoBehaviour {
 public:
  void SetTeamColor(int team);
};

}  // namespace quenzo
