/*
 * Tests the sound option at the moment of the call, so turning it off blocks new sounds but does
 * not cut one already playing.
 */
#include "game/scene/audio/sound_effects.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

void SoundEffects::Play(const Ref<AudioSource>& source) {
  if (source && SoundOptions::SoundEnabled) source->Play();
}

void SoundEffects::PlayOneShot(const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
  if (source && SoundOptions::SoundEnabled) source->PlayOneShot(clip);
}

}  // namespace quenzo
