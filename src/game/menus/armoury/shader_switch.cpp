/*
 * Registers ShaderSwitch and describes its four fields to the schema by name; it holds no
 * switching logic itself.
 */
#include "game/menus/armoury/shader_switch.h"

namespace quenzo {

QUENZO_REGISTER(ShaderSwitch);

void ShaderSwitch::Describe(Schema<ShaderSwitch>& schema) {
  schema.Field("ignore", &ShaderSwitch::ignore)
      .Field("toggleActive", &ShaderSwitch::toggleActive)
      .Field("offShader", &ShaderSwitch::offShader)
      .Field("onShader", &ShaderSwitch::onShader);
}

}  // namespace quenzo
