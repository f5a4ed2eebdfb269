#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The score table, and the result of a match.
class MatchTableScreen : public MonoBehaviour {
 public:
  static inline Ref<MatchTableScreen> instance;
  void ShowWaitingPanel();
  Ref<GameObject> teamWinBanner;
  Ref<GameObject> teamLossBanner;
  bool resultHasRewards = false;
};

}  // namespace quenzo
