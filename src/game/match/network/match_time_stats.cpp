#include "game/match/network/match_time_stats.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchTimeStats::Flush() {
  Unbuilt();
}

float MatchTimeStats::get_TotalOnlineSeconds() {
  Unbuilt();
  return {};
}

float MatchTimeStats::get_TotalSeconds() {
  Unbuilt();
  return {};
}

void MatchTimeStats::Awake() {
  Unbuilt();
}

void MatchTimeStats::Update() {
  Unbuilt();
}

void MatchTimeStats::OnApplicationPause(bool) {
  Unbuilt();
}

}  // namespace quenzo
