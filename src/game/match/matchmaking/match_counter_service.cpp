/*
 * Steps through a configured list of actions and tells the promotion counters when it leaves or
 * reaches a promotion action. Advance and OnMatchFinished both look up the old action before they
 * change the count, since the lookup goes by the count. One instance holds that count for the
 * whole run.
 */
#include "game/match/matchmaking/match_counter_service.h"

#include "engine/base/log.h"
#include "game/core/platform/build_edition.h"
#include "game/online/config/remote_config.h"
#include "game/services/ads/promo_counters.h"

namespace quenzo {

MatchCounterService* MatchCounterService::get_Instance() {
  static MatchCounterService instance;
  return &instance;
}

int MatchCounterService::GetActionForCount(int n) {
  const std::vector<int>& actions = RemoteConfig::get_Settings().matchActions;
  if (actions.empty()) return 0;
  const int size = static_cast<int>(actions.size());
  // Wraps in both directions: in a list of 3, place 4 gives index 1 and place -1 gives index 2,
  // where a plain % would give -1.
  return actions[static_cast<size_t>(((n % size) + size) % size)];
}

int MatchCounterService::Advance() {
  const int before = count;
  const int previous = GetActionForCount(count);
  ++count;
  const int next = GetActionForCount(count);
  // With actions {0, 1, 0}, the step from 0 to 1 picks the next group and the step from 1 to 2
  // reports the action. A list of just {1} does both at each step.
  if (previous == kPromotionAction) PromoCounters::get_Instance().OnMatchAction();
  if (next == kPromotionAction) PromoCounters::get_Instance().NextMatchPromotionGroup();
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Match counter moved on from {} (action {}) to {} (action {})", before, previous, count, next);
  }
  return count;
}

void MatchCounterService::OnMatchFinished() {
  const int before = count;
  const int previous = GetActionForCount(count);
  count = 0;
  const int first = GetActionForCount(0);
  if (previous == kPromotionAction) PromoCounters::get_Instance().OnMatchAction();
  if (first == kPromotionAction) PromoCounters::get_Instance().ResetMatchPromotions();
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Match counter started again from {} (action {}); the first action is {}", before, previous, first);
  }
}

}  // namespace quenzo
