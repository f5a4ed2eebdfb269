/*
 * Drives one audio source, which may be null, for loops, single sounds and the game's pause.
 * StartLoop and StopLoop use the source's clip as their record of what is looping.
 */
#include "game/match/enemies/creature_voice.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

void CreatureVoice::StartLoop(const Ref<AudioClip>& clip) {
  if (!SoundOptions::SoundEnabled || !clip || !source) return;
  if (source->clip == clip) return;
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void CreatureVoice::StopLoop(const Ref<AudioClip>& walkLoop, const Ref<AudioClip>& runLoop) {
  if (!walkLoop || !source) return;
  source->Pause();
  // Cleared because StartLoop does nothing when the source already has the clip: walking again
  // after a stop would stay silent.
  if (source->clip == walkLoop || source->clip == runLoop) source->clip = nullptr;
}

void CreatureVoice::PlayOneShot(const Ref<AudioClip>& clip) {
  if (SoundOptions::SoundEnabled && clip && source) source->PlayOneShot(clip);
}

void CreatureVoice::FollowTimeScale() {
  if (!source) return;
  const bool paused = Time::timeScale() == 0;
  if (paused) source->set_enabled(false);
  // Only on the step from 0 to another scale: for 1, 0, 0, 1 it plays once, on the fourth frame.
  if (!paused && sourcePaused) {
    source->set_enabled(true);
    source->Play();
  }
  sourcePaused = paused;
}

}  // namespace quenzo
