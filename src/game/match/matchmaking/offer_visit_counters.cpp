/*
 * Each increment raises one count and, in a test build, logs both counts together through
 * ToString.
 */
#include "game/match/matchmaking/offer_visit_counters.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "game/core/platform/build_edition.h"

namespace quenzo {

void OfferVisitCounters::IncrementRequests() {
  ++requestCount;
  if (BuildEdition::get_IsTestBuild()) Log::Info("Offers of this visit: {}", ToString());
}

void OfferVisitCounters::IncrementShown() {
  ++shownCount;
  if (BuildEdition::get_IsTestBuild()) Log::Info("Offers of this visit: {}", ToString());
}

std::string OfferVisitCounters::ToString() const {
  // Doubled braces print as single ones, so the text reads {requested: 2, shown: 1}.
  return fmt::format("{{requested: {}, shown: {}}}", requestCount, shownCount);
}

}  // namespace quenzo
