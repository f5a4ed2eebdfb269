#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Turns score events into points and announcements.
class MatchAnnouncer : public MonoBehaviour {
 public:
  void AddScoreEvent(int code, float multiplier = 1);
  int pendingScore = 0;
};

}  // namespace quenzo
