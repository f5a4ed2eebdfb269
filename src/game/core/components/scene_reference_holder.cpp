/*
 * Publishes itself through Instance on waking, outlives scene loads, and reads the settings only
 * if no reference is held yet.
 */
#include "game/core/components/scene_reference_holder.h"

#include "game/services/analytics/service_settings.h"

namespace quenzo {

QUENZO_REGISTER(SceneReferenceHolder);

void SceneReferenceHolder::Describe(Schema<SceneReferenceHolder>&) {}

void SceneReferenceHolder::Awake() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
  if (!reference) reference = ServiceSettings::FromSettings();
}

}  // namespace quenzo
