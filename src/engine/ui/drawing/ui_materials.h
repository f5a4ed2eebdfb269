// The materials of the interface, beside the renderer's default for flat overlays.
#pragma once

#include "engine/base/ref.h"

namespace quenzo {

class Material;

namespace UIMaterials {

// For name plates and signs, which walls hide. Shared: never change it.
Ref<Material> InWorld();

}  // namespace UIMaterials
}  // namespace quenzo
