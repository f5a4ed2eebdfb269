/*
 * Compares each event of its object with the one chosen trigger and plays the clip on a match;
 * Custom matches none of them and leaves playing to a call of Play.
 */
#include "engine/ui/controls/ui_play_sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/ui_tools.h"

namespace quenzo {

QUENZO_REGISTER(UIPlaySound);

void UIPlaySound::Describe(Schema<UIPlaySound>& schema) {
  schema.Field("audioClip", &UIPlaySound::audioClip)
      .Field("trigger", &UIPlaySound::trigger)
      .Field("volume", &UIPlaySound::volume)
      .Field("pitch", &UIPlaySound::pitch)
      .Method("Play", &UIPlaySound::Play);
}

void UIPlaySound::Play() {
  NGUITools::PlaySound(audioClip, volume, pitch);
}

void UIPlaySound::PlayOn(UISoundTrigger happened) {
  if (happened == trigger) Play();
}

// `enabled` is tested here and not in PlayOn, which OnDisable also uses.
void UIPlaySound::OnClick() {
  if (enabled()) PlayOn(UISoundTrigger::OnClick);
}

void UIPlaySound::OnPress(bool isDown) {
  if (enabled()) PlayOn(isDown ? UISoundTrigger::OnPress : UISoundTrigger::OnRelease);
}

}  // namespace quenzo
