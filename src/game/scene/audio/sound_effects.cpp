#include "game/scene/audio/sound_effects.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/core/definitions/global_definitions.h"

namespace quenzo {

void SoundEffects::Play(const Ref<AudioSource>& source) {
  if (source && GlobalDefinitions::SoundEnabled) source->Play();
}

void SoundEffects::PlayOneShot(const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
  if (source && GlobalDefinitions::SoundEnabled) source->PlayOneShot(clip);
}

}  // namespace quenzo
