/*
 * Runs taps and calls from content through the same steps: enabled check, sound, event. A disabled
 * button is therefore silent as well as inert.
 */
#include "game/core/components/button_handler.h"

#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(ButtonHandler);

void ButtonHandler::Describe(Schema<ButtonHandler>& schema) {
  schema.Field("noSound", &ButtonHandler::noSound)
      .Field("isEnabled", &ButtonHandler::isEnabled)
      .Method("Click", &ButtonHandler::Click);
}

void ButtonHandler::Click() {
  if (!isEnabled) return;
  if (!noSound) ClickSound::Play();
  Clicked.Raise(this);
}

}  // namespace quenzo
