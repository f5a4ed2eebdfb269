/*
 * Starts a sound and a tween in one call. The tween is a required field and is used without a
 * test, while a missing sound is simply skipped.
 */
#include "game/scene/audio/sound_tween_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/tweens/ui_play_tween.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {

QUENZO_REGISTER(SoundTweenTrigger);

void SoundTweenTrigger::Describe(Schema<SoundTweenTrigger>& schema) {
  schema.Method("Play", &SoundTweenTrigger::Play)
      .Method("Replay", &SoundTweenTrigger::Replay)
      .Field("sound", &SoundTweenTrigger::sound)
      .Required("tween", &SoundTweenTrigger::tween);
}

void SoundTweenTrigger::Play() {
  SoundEffects::Play(sound);
  tween->Play(true);
}

void SoundTweenTrigger::Replay() {
  const Ref<GameObject> shown = transform()->GetChild(0)->gameObject();
  // Switching the child off and on makes it start afresh; the object needs at least one child.
  shown->SetActive(false);
  shown->SetActive(true);
  Play();
}

}  // namespace quenzo
