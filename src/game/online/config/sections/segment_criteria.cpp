/*
 * Reads a flag and two currency limits, giving an absent limit the largest int, because 0 would be
 * reached by every balance.
 */
#include "game/online/config/sections/segment_criteria.h"

#include "game/core/json/json_dictionary.h"

namespace quenzo {

SegmentCriteria SegmentCriteria::FromDictionary(const JsonObject& object) {
  return {
      .flaggedAtStartup = JsonDictionary::GetBool(object, "flagged").value_or(false),
      .coinsAtLeast = JsonDictionary::GetInt(object, "coins").value_or(kNeverReached),
      .gemsAtLeast = JsonDictionary::GetInt(object, "gems").value_or(kNeverReached),
  };
}

}  // namespace quenzo
