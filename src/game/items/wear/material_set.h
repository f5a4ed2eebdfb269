#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class Renderer;

// The materials that one model can wear.
class MaterialSet : public ScriptBehaviour {
 public:
  static void Describe(Schema<MaterialSet>& schema);

  // A name that no material bears changes nothing.
  void ApplyByName(const std::string& materialName);

 private:
  Ref<Renderer> targetRenderer;
  std::vector<Ref<Material>> materials;
};

}  // namespace quenzo
