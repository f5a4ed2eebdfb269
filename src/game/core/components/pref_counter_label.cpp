/*
 * Reads the stored score once, at start, so a score saved later does not appear in a label that
 * has already started.
 */
#include "game/core/components/pref_counter_label.h"

#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"

namespace quenzo {

QUENZO_REGISTER(PrefCounterLabel);

void PrefCounterLabel::Start() {
  GetComponent<UILabel>()->set_text(std::to_string(PlayerPrefs::GetInt(PreferenceKeys::get_ArenaLastScorePrefKey())));
}

}  // namespace quenzo
