/*
 * Loops for as long as its object lives: an initial delay, a group of strokes, then a pause that
 * fills up the period.
 */
#include "game/scene/audio/repeating_sound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {

QUENZO_REGISTER(RepeatingSound);

void RepeatingSound::Describe(Schema<RepeatingSound>& schema) {
  schema.Field("initialDelay", &RepeatingSound::initialDelay)
      .Field("repeatCount", &RepeatingSound::repeatCount)
      .Field("repeatInterval", &RepeatingSound::repeatInterval)
      .Field("period", &RepeatingSound::period);
}

Routine RepeatingSound::Ring() {
  co_await WaitForSeconds(initialDelay);
  while (true) {
    for (int stroke = 0; stroke < repeatCount; ++stroke) {
      SoundEffects::Play(GetComponent<AudioSource>());
      co_await WaitForSeconds(repeatInterval);
    }
    // By default three strokes take 3 seconds, leaving 57 of the 60. Strokes that outlast the
    // period leave 0, and the next group follows at once.
    co_await WaitForSeconds(std::max(0.f, period - static_cast<float>(repeatCount) * repeatInterval));
  }
}

}  // namespace quenzo
