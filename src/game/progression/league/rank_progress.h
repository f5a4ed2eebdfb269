#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace quenzo {

class LeagueProgress;

// The static front of `LeagueProgress`. A rank is a league.
class RankProgress {
 public:
  // Made on first use.
  static Ref<LeagueProgress> get_Instance();

  static int get_CurrentRank();
  // The points at which the rank after that one begins; the largest int for the top one.
  static int GetRankTableValue(int rank);
  static int get_NextRankPoints() { return GetRankTableValue(get_CurrentRank()); }
  // All the player's league points.
  static int get_PointsInRank();

  static inline Event<> Changed;
};

}  // namespace quenzo
