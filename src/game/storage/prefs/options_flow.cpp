/*
 * Changes shared options and tells those concerned, but only when the value differs from the
 * current one.
 */
#include "game/storage/prefs/options_flow.h"

#include "engine/device/player_prefs.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"

namespace quenzo {
namespace {

bool Change(bool& option, bool value, const std::string& key, const OptionsFlow::Callback& changed) {
  // The exchange stores the new value and hands back the old one; equal values end here without a
  // write or a callback.
  if (std::exchange(option, value) == value) return false;
  PlayerPrefs::SetInt(key, value ? 1 : 0);
  PlayerPrefs::Save();
  if (changed) changed();
  return true;
}

}  // namespace

void OptionsFlow::SetHudSwitch(bool on, const Callback& changed) {
  if (on == PlayerOptions::get_ChatShown()) return;
  PlayerOptions::set_ChatShown(on);
  if (changed) changed();
}

void OptionsFlow::SetHudVariant(bool toggleValue, const Callback& changed) {
  // Switching the toggle on stores false, and switching it off stores true.
  Change(ControlOptions::optionalButtonEnabled, !toggleValue, PreferenceKeys::get_OptionalButtonPrefKey(), changed);
}

void OptionsFlow::SetLayoutSide(bool controlsOnRight, const Callback& changed) {
  // LayoutChanged is raised last, after the option is saved and the caller's callback has run.
  if (Change(ControlOptions::controlsOnRight, controlsOnRight, PreferenceKeys::get_ControlsOnRightPrefKey(), changed)) {
    LayoutChanged.Raise();
  }
}

}  // namespace quenzo
