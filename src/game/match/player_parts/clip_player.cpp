/*
 * Plays a clip by its index on one shared audio source, at pitch 1 or at a random pitch between
 * 0.6 and 1.2, each clip cutting off the one before.
 */
#include "game/match/player_parts/clip_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

QUENZO_REGISTER(ClipPlayer);

void ClipPlayer::Describe(Schema<ClipPlayer>& schema) {
  schema.Required("source", &ClipPlayer::source)
      .Field("clips", &ClipPlayer::clips)
      .Method("PlayClip", &ClipPlayer::PlayClip)
      .Method("PlayClipRandomPitch", &ClipPlayer::PlayClipRandomPitch);
}

void ClipPlayer::PlayClip(int index) {
  Play(index, 1);
}

void ClipPlayer::PlayClipRandomPitch(int index) {
  Play(index, Random::Range(0.6f, 1.2f));
}

void ClipPlayer::Play(int index, float pitch) {
  // The source keeps its pitch between calls, so a random one would carry over into the next
  // PlayClip if it were not set each time.
  source->pitch = pitch;
  if (!SoundOptions::SoundEnabled) return;
  source->Stop();
  source->loop = false;
  source->clip = At(clips, index);
  source->Play();
}

}  // namespace quenzo
