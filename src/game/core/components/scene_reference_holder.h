#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Carries the asset with the keys of the outside services from the first scene through all others.
class SceneReferenceHolder : public MonoBehaviour {
 public:
  static void Describe(Schema<SceneReferenceHolder>& schema);

  void Clear() { reference = nullptr; }

  // Empty until the first scene has woken.
  static inline Ref<SceneReferenceHolder> Instance;
  Ref<Asset> reference;

 private:
  void Awake() override;
};

}  // namespace quenzo
