#include "game/core/components/scene_reference_holder.h"

namespace quenzo {

QUENZO_REGISTER(SceneReferenceHolder);

void SceneReferenceHolder::Describe(Schema<SceneReferenceHolder>& schema) {
  schema.Field("reference", &SceneReferenceHolder::reference);
}

void SceneReferenceHolder::Awake() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

}  // namespace quenzo
