#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

// What `MatchRating` and `PerformanceBalancer` have in common.
namespace Balancing {

inline constexpr int kDefaultLevelCount = 6;

// One section of the stored balancing document; null without it.
JsonValue LoadSection(std::string_view name);
// Throws `KeyNotFound`.
const JsonValue& Require(const JsonValue& object, const std::string& key);
std::vector<int> ToInts(const JsonValue& list);

// The entry of the player's tier, else the last one.
size_t CurrentLevelIndex(size_t levelCount);

template <class Level, class T>
T ByRatio(const Level& level, float ratio, T low, T middle, T high) {
  if (ratio < level.lowRatio) return low;
  return ratio < level.highRatio ? middle : high;
}

// The oldest value drops out.
void PushFront(std::vector<int>& history, int value);
float Ratio(int kills, int deaths);

// Counts an ended match, and reports it if it is one of the player's first.
void CountMatch(float ratio, int& matchesPlayed, bool& reportFirstMatches);
inline constexpr int kReportedMatches = 10;

void SendFactorsToPlayer(float damage, float defence);

}  // namespace Balancing

}  // namespace quenzo
