#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The campaign level being played, and its star conditions.
class StaticFlagTable {
 public:
  static void Reset();
  static inline std::string currentLevelName;
  static inline std::string currentBoxName;  // The campaign box of that level; the level panel shows it.
  static inline bool starConditionA = true;  // No damage has reached health.
  static inline bool starConditionB = true;  // Within the level's time.
  static int GetValue();
};

}  // namespace quenzo
