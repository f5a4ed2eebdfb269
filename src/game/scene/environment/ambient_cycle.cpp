/*
 * Runs one endless coroutine that switches three scene objects on and off in turn, with waits
 * between them. Start launches it only when all three references are set, so Cycle uses them
 * without checking again. A round takes about 49.3 seconds: 6.67 + 3.23 + 6.67 + 5 + 4 + 23.71.
 */
#include "game/scene/environment/ambient_cycle.h"

#include "engine/audio/audio_source.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {
namespace {

constexpr float kQuietSeconds = 20.0f / 3;
constexpr float kHeraldSeconds = 97.0f / 30;
constexpr float kApparitionSeconds = 5;
constexpr float kEchoSeconds = 4;
constexpr float kRestSeconds = 23.71f;

// With `shown` false the object stays off but the wait still runs, so muting the sound does not
// change the length of a round.
Routine ShowFor(Ref<GameObject> object, bool shown, float seconds) {
  object->SetActive(shown);
  co_await WaitForSeconds(seconds);
  object->SetActive(false);
}

}  // namespace

QUENZO_REGISTER(AmbientCycle);

void AmbientCycle::Describe(Schema<AmbientCycle>& schema) {
  schema.Field("apparition", &AmbientCycle::apparition)
      .Field("herald", &AmbientCycle::herald)
      .Field("echo", &AmbientCycle::echo);
}

void AmbientCycle::Start() {
  if (apparition && herald && echo) StartCoroutine(&AmbientCycle::Cycle);
}

Routine AmbientCycle::Cycle() {
  const Ref<AudioSource> voice = apparition->GetComponent<AudioSource>();
  while (true) {
    co_await WaitForSeconds(kQuietSeconds);
    co_await ShowFor(herald, SoundOptions::SoundEnabled, kHeraldSeconds);
    co_await WaitForSeconds(kQuietSeconds);
    // The apparition appears even with sound off, so only its voice is switched, and that before
    // the object becomes active.
    if (voice) voice->set_enabled(SoundOptions::SoundEnabled);
    co_await ShowFor(apparition, true, kApparitionSeconds);
    co_await ShowFor(echo, SoundOptions::SoundEnabled, kEchoSeconds);
    co_await WaitForSeconds(kRestSeconds);
  }
}

}  // namespace quenzo
