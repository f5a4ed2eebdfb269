/*
 * Helpers for rating a player: they read a section of the stored balancing document, pick the
 * entry for the player's tier, keep a fixed-length match history, turn kills and deaths into a
 * ratio and pass the resulting factors to the local player. They hold no state; histories and
 * counters belong to the caller and are changed through references.
 */
#include "game/progression/rating/balancing.h"

#include "game/core/json/json.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/rating/match_rating.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace Balancing {

JsonValue LoadSection(std::string_view name) {
  const JsonValue document = Json::ParseOrNull(Storage::GetString(MatchRating::kConfigKey));
  return document[name];
}

const JsonValue& Require(const JsonValue& object, const std::string& key) {
  return object.AsObject().at(key);
}

std::vector<int> ToInts(const JsonValue& list) {
  std::vector<int> numbers;
  for (const JsonValue& item : list.AsList()) {
    numbers.push_back(item.ToInt());
  }
  return numbers;
}

size_t CurrentLevelIndex(size_t levelCount) {
  // Tier 7 with 6 levels gives index 5. The count must be at least 1, since 0 - 1 wraps around to
  // the largest `size_t`.
  return std::min<size_t>(ExperienceController::GetTierFromLiveLevel(), levelCount - 1);
}

void PushFront(std::vector<int>& history, int value) {
  // Inserting before dropping keeps the length: 9 pushed into {1, 2, 3} gives {9, 1, 2}.
  history.insert(history.begin(), value);
  history.pop_back();
}

float Ratio(int kills, int deaths) {
  // No deaths count as one, so 5 kills without a death give 5.
  return static_cast<float>(kills) / static_cast<float>(deaths == 0 ? 1 : deaths);
}

void CountMatch(float ratio, int& matchesPlayed, bool& reportFirstMatches) {
  constexpr int kMilestone = 3;
  Log::Info("Recent kills to deaths: {}", ratio);
  // The number reported is the one before the increment, so the first ten matches go out as 0 to
  // 9.
  if (reportFirstMatches && matchesPlayed < kReportedMatches) AnalyticsEvents::LogEarlyMatchRatio(matchesPlayed, ratio);
  if (++matchesPlayed == kMilestone) AnalyticsEvents::LogOnce("third_match");
  if (matchesPlayed >= kReportedMatches) reportFirstMatches = false;
}

void SendFactorsToPlayer(float damage, float defence) {
  if (const Ref<PlayerController> player = PlayerController::Local()) player->balance->Set(damage, defence);
}

}  // namespace Balancing

}  // namespace quenzo
