/*
 * Builds one double-sided, fogless material on the first call and returns that same one
 * afterwards.
 */
#include "engine/ui/drawing/ui_materials.h"

#include "engine/render/material.h"

namespace quenzo::UIMaterials {

Ref<Material> InWorld() {
  // The Ref is never deleted, so static destruction leaves it alone.
  static const Ref<Material>& shared = *new Ref<Material>([] {
    const Ref<Material> material = Create<Material>(shaders::kUnlitTransparent);
    material->doubleSided = true;
    material->fog = false;
    Lifetime::Protect(*material);
    return material;
  }());
  return shared;
}

}  // namespace quenzo::UIMaterials
