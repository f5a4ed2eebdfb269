#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// The player's tier, and the level bar.
class ExperienceController : public MonoBehaviour {
 public:
  static int GetTierFromStoredLevel();

  static inline Ref<ExperienceController> Instance;
  static inline std::vector<int> tierThresholds;
  bool isLevelUpWindowShown = false;
};

}  // namespace quenzo
