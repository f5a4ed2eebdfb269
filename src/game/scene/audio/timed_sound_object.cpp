/*
 * Runs one timed sequence from Start to the destruction of its object. The sound option is read
 * once, in Awake, and mutes the source without changing the timing.
 */
#include "game/scene/audio/timed_sound_object.h"

#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

QUENZO_REGISTER(TimedSoundObject);

void TimedSoundObject::Describe(Schema<TimedSoundObject>& schema) {
  schema.Field("showDelay", &TimedSoundObject::showDelay).Field("lifetime", &TimedSoundObject::lifetime);
}

void TimedSoundObject::Awake() {
  GetComponent<AudioSource>()->mute = !SoundOptions::SoundEnabled;
}

Routine TimedSoundObject::Perform() {
  GetComponent<AudioSource>()->Play();
  co_await WaitForSeconds(showDelay);
  transform()->GetChild(0)->gameObject()->SetActive(true);
  // By default this waits 78 seconds after the first 12, which makes 90 in all. A `showDelay`
  // beyond `lifetime` adds no wait.
  co_await WaitForSeconds(Mathf::Max(0, lifetime - showDelay));
  Destroy(gameObject());
}

}  // namespace quenzo
