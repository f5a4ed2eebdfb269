/*
 * Registers both controls; a toggle's base announcement precedes its onValueChanged listeners.
 */
#include "engine/ui/controls/plain_controls.h"

namespace quenzo {

QUENZO_REGISTER(Button);
QUENZO_REGISTER(Toggle);

void Toggle::Announce() {
  UIToggle::Announce();
  onValueChanged.Raise(value());
}

}  // namespace quenzo
