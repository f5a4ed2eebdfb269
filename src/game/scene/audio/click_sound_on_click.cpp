/*
 * Forwards a tap to the shared ClickSound, and stays silent while there is none.
 */
#include "game/scene/audio/click_sound_on_click.h"

#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(ClickSoundOnClick);

void ClickSoundOnClick::Describe(Schema<ClickSoundOnClick>&) {}

void ClickSoundOnClick::OnClick() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

}  // namespace quenzo
