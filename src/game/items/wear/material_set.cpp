/*
 * Switches one renderer to a material picked by name from a list set in the content.
 */
#include "game/items/wear/material_set.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace quenzo {

QUENZO_REGISTER(MaterialSet);

void MaterialSet::Describe(Schema<MaterialSet>& schema) {
  schema.Required("targetRenderer", &MaterialSet::targetRenderer).Field("materials", &MaterialSet::materials);
}

void MaterialSet::ApplyByName(const std::string& materialName) {
  for (const Ref<Material>& material : materials) {
    // The search goes on after a match, so of several materials with one name the last stays on.
    if (material->name() == materialName) targetRenderer->set_sharedMaterial(material);
  }
}

}  // namespace quenzo
