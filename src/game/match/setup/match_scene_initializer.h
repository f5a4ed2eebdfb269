#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class RangeFalloff;

// Sets up the scene of a match.
class MatchSceneInitializer : public MonoBehaviour {
 public:
  static inline Ref<MatchSceneInitializer> CurrentSetupObject;
  static inline std::vector<Ref<RangeFalloff>> effectZones;
  std::string mapName;
};

}  // namespace quenzo
