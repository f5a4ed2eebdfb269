#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Counts the time spent in matches.
class MatchTimeStats : public MonoBehaviour {
 public:
  static inline Ref<MatchTimeStats> Instance;
  void Flush();
};

}  // namespace quenzo
