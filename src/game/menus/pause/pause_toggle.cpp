/*
 * Keeps the paused flag, the menu object and the touch controls in step: set_IsPaused changes them
 * together, and Awake hides the menu to match the initial unpaused state.
 */
#include "game/menus/pause/pause_toggle.h"

#include "engine/input/cursor.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"

namespace quenzo {

QUENZO_REGISTER(PauseToggle);

void PauseToggle::Describe(Schema<PauseToggle>& schema) {
  schema.Required("menu", &PauseToggle::menu);
}

void PauseToggle::Awake() {
  instance = this;
  menu->SetActive(false);
}

void PauseToggle::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void PauseToggle::set_IsPaused(bool paused) {
  isPaused = paused;
  menu->SetActive(paused);
  // Only pausing touches the cursor; resuming leaves it as it is.
  if (paused) {
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
  }
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (controls) controls->gameObject()->SetActive(!paused);
}

}  // namespace quenzo
