#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace quenzo {

struct ServiceSettings;

// Carries the keys of the outside services from the first scene through all others.
class SceneReferenceHolder : public ScriptBehaviour {
 public:
  static void Describe(Schema<SceneReferenceHolder>& schema);

  void Clear() { reference = nullptr; }

  // Empty until the first scene has woken.
  static inline Ref<SceneReferenceHolder> Instance;
  // Read from the settings on waking, unless set before.
  std::shared_ptr<ServiceSettings> reference;

 private:
  void Awake() override;
};

}  // namespace quenzo
