/*
 * Shares one set of touch controls through static references, filled in Awake and let go in
 * OnDestroy.
 */
#include "game/match/touch/touch_control_root.h"

#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/touch/touch_joystick.h"

namespace quenzo {

QUENZO_REGISTER(TouchControlRoot);

void TouchControlRoot::Describe(Schema<TouchControlRoot>& schema) {
  schema.Required("joystick", &TouchControlRoot::joystick)
      .Required("controls", &TouchControlRoot::controls)
      .Required("aimButton", &TouchControlRoot::aimButton);
}

void TouchControlRoot::Awake() {
  padControl = joystick;
  touchControls = controls;
  blockSource = aimButton;
}

void TouchControlRoot::OnDestroy() {
  // Each reference is cleared if it still names this root's own object; a root destroyed after
  // another has awoken leaves the newer references alone.
  if (padControl == joystick) padControl = nullptr;
  if (touchControls == controls) touchControls = nullptr;
  if (blockSource == aimButton) blockSource = nullptr;
}

// Controls that are not there count as not firing.
bool TouchControlRoot::IsReadyForInput() {
  const bool firing = touchControls && (touchControls->fireRequested || touchControls->pressureFireRequested);
  return !firing && !(blockSource && blockSource->isPressed);
}

}  // namespace quenzo
