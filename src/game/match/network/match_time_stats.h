#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Counts the time spent in matches.
class MatchTimeStats : public MonoBehaviour {
 public:
  static inline Ref<MatchTimeStats> Instance;
  void Flush();
  static float get_TotalOnlineSeconds();
  static float get_TotalSeconds();
};

}  // namespace quenzo
