/*
 * Keeps one click source across scene loads and hands its static `Play` to UIButton as the hook
 * for clicks. The hook is a plain function, so it finds the object through `instance`, which Awake
 * sets.
 */
#include "game/scene/audio/click_sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

QUENZO_REGISTER(ClickSound);

void ClickSound::Describe(Schema<ClickSound>& schema) {
  schema.Field("clip", &ClickSound::clip);
}

void ClickSound::Awake() {
  instance = this;
  DontDestroyOnLoad(gameObject());
  UIButton::playClickSound = &ClickSound::Play;
}

void ClickSound::Play() {
  if (instance) instance->PlayClick();
}

void ClickSound::PlayClick() {
  if (clip && SoundOptions::SoundEnabled) NGUITools::PlaySound(clip);
}

}  // namespace quenzo
