/*
 * Collects the audio sources under its object once, on waking, and then compares each of them with
 * the global sound switch every frame, so that a change of the switch needs no notification.
 */
#include "game/menus/armoury/sound_switch_follower.h"

#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

QUENZO_REGISTER(SoundSwitchFollower);

void SoundSwitchFollower::Describe(Schema<SoundSwitchFollower>&) {}

void SoundSwitchFollower::Awake() {
  followers = GetComponentsInChildren<AudioSource>(true);
  for (const Ref<AudioSource>& source : followers)
    source->set_enabled(SoundOptions::SoundEnabled);
}

void SoundSwitchFollower::Update() {
  for (const Ref<AudioSource>& source : followers) {
    if (source && source->enabled() != SoundOptions::SoundEnabled) source->set_enabled(SoundOptions::SoundEnabled);
  }
}

}  // namespace quenzo
