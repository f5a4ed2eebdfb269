/*
 * Subtracts two stored day counts on the first request, then keeps the result.
 */
#include "game/core/definitions/visit_dates.h"

#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"

namespace quenzo {

int VisitDates::GetCounterDifference() {
  if (counterDifference == kNotComputed) {
    // Both counts fall back to 1, so with neither stored the difference is 0.
    counterDifference = PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 1) -
                        PlayerPrefs::GetInt(PreferenceKeys::DaysAtInstallPrefKey, 1);
  }
  return counterDifference;
}

}  // namespace quenzo
