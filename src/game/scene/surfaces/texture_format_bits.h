#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// How much memory a texture format takes, for reckoning what a scene's textures cost.
class TextureFormatBits : public ScriptBehaviour {
 public:
  static void Describe(Schema<TextureFormatBits>& schema);

  // Bits a texel for a texture format's code; 0 for a format it does not know.
  static int BitsPerTexel(int format);

  std::string note;
};

}  // namespace quenzo
