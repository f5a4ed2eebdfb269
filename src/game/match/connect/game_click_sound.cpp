/*
 * Plays the control's click after checking the sound setting, the component, its button and the
 * trigger, in that order.
 */
#include "game/match/connect/game_click_sound.h"

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/scene/audio/sound_switch_prefs.h"

namespace quenzo {

QUENZO_REGISTER(GameClickSound);

void GameClickSound::Describe(Schema<GameClickSound>& schema) {
  schema.Extends<UIPlaySound>();
}

bool GameClickSound::CanPlay() const {
  if (!enabled()) return false;
  const Ref<UIButton> button = GetComponent<UIButton>();
  // An object without a UIButton counts as usable; only a disabled button silences it.
  return !button || button->isEnabled();
}

void GameClickSound::OnClick() {
  if (!SoundSwitchPrefs::IsOn(SoundSwitchPrefs::SoundKey, true) || !CanPlay()) return;
  if (trigger == UISoundTrigger::OnClick) NGUITools::PlaySound(audioClip, volume, pitch);
}

}  // namespace quenzo
