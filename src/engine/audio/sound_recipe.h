#pragma once

#include "engine/audio/synthesiser.h"

namespace quenzo {

class ContentNode;

// Reads the recipe of an effect or a tune (see README.md). Cheap: nothing is synthesised yet.
Score ReadSoundRecipe(const ContentNode& recipe);

}  // namespace quenzo
