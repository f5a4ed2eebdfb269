/*
 * Shows the stored aim button choice on three toggles and links a tap on each to Select, which
 * updates the option in memory and its preference.
 */
#include "game/menus/settings/tri_state_option_panel.h"

#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_toggle.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"

namespace quenzo {

QUENZO_REGISTER(TriStateOptionPanel);

void TriStateOptionPanel::Describe(Schema<TriStateOptionPanel>& schema) {
  schema.Required("toggleFollowWeapon", &TriStateOptionPanel::toggleFollowWeapon)
      .Required("toggleAlways", &TriStateOptionPanel::toggleAlways)
      .Required("toggleNever", &TriStateOptionPanel::toggleNever);
}

void TriStateOptionPanel::Start() {
  const int mode = PlayerOptions::AimButtonChoice;
  // At most one comparison holds, so a mode of 1 sets the toggles to off, on, off. A mode outside
  // 0 to 2 sets all three off.
  Bind(toggleFollowWeapon, &TriStateOptionPanel::SelectFollowWeapon, mode == kFollowWeapon);
  Bind(toggleAlways, &TriStateOptionPanel::SelectAlways, mode == kAlways);
  Bind(toggleNever, &TriStateOptionPanel::SelectNever, mode == kNever);
}

void TriStateOptionPanel::Bind(const Ref<UIToggle>& toggle, void (TriStateOptionPanel::*select)(), bool on) {
  // The choice hangs on the button's Clicked event, not on the toggle's value. A toggle without a
  // ButtonHandler still shows its state, but a tap on it reaches no Select.
  if (const Ref<ButtonHandler> handler = toggle->GetComponent<ButtonHandler>())
    handler->Clicked.Add(this, [this, select](Ref<ButtonHandler>) { (this->*select)(); });
  toggle->set_value(on);
}

// Written through; the preferences are saved with the others.
void TriStateOptionPanel::Select(int mode) {
  // Both copies change together, so Start shows the new choice when the panel is created again in
  // the same run.
  PlayerOptions::AimButtonChoice = mode;
  PlayerPrefs::SetInt(PreferenceKeys::AimButtonPrefKey, mode);
}

}  // namespace quenzo
