#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Lets go of its widget's picture before unused assets are unloaded, and loads it again when the scene asks.
class TextureReloader : public ScriptBehaviour {
 public:
  static void Describe(Schema<TextureReloader>& schema);

  static constexpr char kFolder[] = "ui/pictures";

  void Load();
  void Clear();

  std::string textureName;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenzo
