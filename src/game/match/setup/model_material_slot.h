#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class Renderer;

// Sits on an item's companion, and lets its holder put their own skin on the arms.
class ModelMaterialSlot : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModelMaterialSlot>& schema);

  // Does nothing if the target draws nothing.
  void SetMaterial(const Ref<Material>& material);

 private:
  void Awake() override { FindRenderer(); }
  void FindRenderer();

  Ref<GameObject> targetObject;
  Ref<Renderer> targetRenderer;
};

}  // namespace quenzo
