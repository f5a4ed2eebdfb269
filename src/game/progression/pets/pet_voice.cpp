/*
 * Chooses the audio source for a clip and starts it there without cutting off the same clip.
 */
#include "game/progression/pets/pet_voice.h"

#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

void PetVoice::Play(const Ref<AudioClip>& clip) {
  if (!SoundOptions::SoundEnabled) return;
  // The test for a clip comes first, so a missing clip never matches a missing attack sound.
  const bool onAttackSource = (clip && clip == pet.attackSound) || pet.soundOnAttackSource;
  const Ref<AudioSource> source = onAttackSource ? pet.parts.AttackAudioSource() : pet.parts.VoiceAudioSource();
  if (!source) return;
  if (!clip) {
    source->loop = false;
    return;
  }
  if (source->clip == clip) {
    // Repeated calls with the same clip let it play on instead of starting it over.
    if (!source->isPlaying()) source->Play();
    return;
  }
  source->clip = clip;
  source->Play();
  source->loop = clip == pet.moveLoopSound;
}

}  // namespace quenzo
