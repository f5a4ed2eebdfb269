/*
 * Registers Hide with the back button stack whenever the window is enabled, and disposes of the
 * handle when it is disabled, so only an open window holds a registration.
 */
#include "game/core/components/two_state_switch.h"

namespace quenzo {

QUENZO_REGISTER(TwoStateSwitch);

void TwoStateSwitch::Describe(Schema<TwoStateSwitch>& schema) {
  schema.Required("first", &TwoStateSwitch::first)
      .Required("second", &TwoStateSwitch::second)
      .Method("Show", &TwoStateSwitch::Show)
      .Method("Hide", &TwoStateSwitch::Hide);
}

void TwoStateSwitch::Show(bool useSecond) {
  // Opens the window too if it was hidden.
  gameObject()->SetActive(true);
  first->SetActive(!useSecond);
  second->SetActive(useSecond);
}

void TwoStateSwitch::OnEnable() {
  handle = BackButtonStack::get_Instance()->Register(this, &TwoStateSwitch::Hide, "Two-page window");
}

}  // namespace quenzo
