#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// How one object of a figure or item follows the armoury's detail switches: left alone, switched on and off, or drawn
// with shaders of its own choosing. Without it an object takes the armoury's two default shaders.
class ShaderSwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShaderSwitch>& schema);

  bool ignore = false;
  // Shown while the switch is on and hidden while it is off, instead of changing shaders.
  bool toggleActive = false;
  // Empty for the armoury's default shader of that state.
  std::string offShader;
  std::string onShader;
};

}  // namespace quenzo
