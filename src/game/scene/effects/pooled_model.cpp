/*
 * Ties a model's stay in the scene to its activation: OnEnable plays the sound and sets the timer,
 * and ReturnToPool hands the object back under its key.
 */
#include "game/scene/effects/pooled_model.h"

#include "engine/audio/audio_source.h"
#include "game/scene/audio/sound_effects.h"
#include "game/scene/effects/model_catalogue.h"

namespace quenzo {

QUENZO_REGISTER(PooledModel);

void PooledModel::Describe(Schema<PooledModel>& schema) {
  schema.Field("lifetime", &PooledModel::lifetime);
}

void PooledModel::OnEnable() {
  SoundEffects::Play(GetComponent<AudioSource>());
  // A timer left from an earlier use would send the model back too soon.
  CancelInvoke(&PooledModel::ReturnToPool);
  if (lifetime >= 0) Invoke(&PooledModel::ReturnToPool, lifetime);
}

void PooledModel::ReturnToPool() {
  CancelInvoke(&PooledModel::ReturnToPool);
  if (!ModelCatalogue::instance) return;
  if (const Ref<AudioSource> sound = GetComponent<AudioSource>()) sound->Stop();
  ModelCatalogue::instance->ReleaseModel(gameObject(), key);
}

}  // namespace quenzo
