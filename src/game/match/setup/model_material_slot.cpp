/*
 * Caches the target object's renderer and swaps the shared material on it.
 */
#include "game/match/setup/model_material_slot.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace quenzo {

QUENZO_REGISTER(ModelMaterialSlot);

void ModelMaterialSlot::Describe(Schema<ModelMaterialSlot>& schema) {
  schema.Required("targetObject", &ModelMaterialSlot::targetObject);
}

void ModelMaterialSlot::SetMaterial(const Ref<Material>& material) {
  FindRenderer();
  if (targetRenderer) targetRenderer->set_sharedMaterial(material);
}

void ModelMaterialSlot::FindRenderer() {
  // Looked up again on later calls while none is cached, so a SetMaterial before Awake still
  // works.
  if (!targetRenderer && targetObject) targetRenderer = targetObject->GetComponent<Renderer>();
}

}  // namespace quenzo
